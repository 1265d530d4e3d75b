// ServiceBootLinks: the boot steps of the vendor-service wrappers (step 5: analytics, social and
// attribution, in that order) and of the analytics dispatcher (step 6: LogMan.Init). The ad and
// store managers of step 5 stay on their defaults.
#pragma once

#include "app/boot/BootLinks.h"

class ServiceBootLinks : public BootLinks {
public:
    bool AnalyticsSdkManagerInitialize() override;
    bool SocialSdkManagerInitialize() override;
    bool AttributionSdkManagerInitialize() override;
    bool LogManInit() override;
};
