// ServiceBootLinks: the boot steps of the vendor-service wrappers (step 5: analytics, social,
// attribution and rewarded ads, in that order) and of the analytics dispatcher (step 6: LogMan.Init).
// The store manager of step 5 stays on its default.
#pragma once

#include "app/boot/BootLinks.h"

class ServiceBootLinks : public BootLinks {
public:
    bool AnalyticsSdkManagerInitialize() override;
    bool SocialSdkManagerInitialize() override;
    bool AttributionSdkManagerInitialize() override;
    bool AdsManagerInitialize() override;
    bool LogManInit() override;
};
