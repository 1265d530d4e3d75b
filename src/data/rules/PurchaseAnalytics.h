// The analytics events of the shop and the purchases ("AD_Watch_RV", "Purchase_IAP"), sent with a
// sub-name once the analytics service is part of the build; until then they are only logged.
#pragma once

#include <string>

#include "foundation/LogEx.h"

namespace PurchaseAnalytics {

inline void Send(const char* eventName, const std::string& subName) {
    // LogMan::Send(LogDataEx::Create(event, subName)) takes this over with the analytics service.
    LogEx::L(Log::to,
             "analytics event {0} ({1}) not sent: the analytics service is not part of this build yet",
             eventName, subName);
}

}  // namespace PurchaseAnalytics
