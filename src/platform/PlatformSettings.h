// PlatformSettings: every key, address and account the stand-ins take, one block per stand-in. All
// are empty by default and every stand-in works with them empty; a deployment fills them from its
// own settings file (JSON with the member names below).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonFields.h"
#include "platform/ads/AdTypes.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/RealtimeDatabase.h"
#include "platform/attribution/Attribution.h"
#include "platform/gameservices/GameServices.h"
#include "platform/net/Connectivity.h"
#include "platform/net/NetworkTime.h"
#include "platform/social/SocialSdk.h"
#include "platform/store/StoreTypes.h"

namespace platform {

struct PlatformSettings {
    AdSettings ads;
    StoreSettings store;
    AnalyticsSettings analytics;
    DatabaseSettings database;
    SocialSettings social;
    AttributionSettings attribution;
    GameServicesSettings gameServices;
    NetworkTimeSettings networkTime;
    ConnectivitySettings connectivity;
    DEEPVAULT_JSON_FIELDS(ads, store, analytics, database, social, attribution, gameServices, networkTime,
                          connectivity)

    // Settings from JSON text: missing members keep their defaults, unknown ones are ignored.
    // nullopt (with `error`) when the text is no JSON or a value has the wrong type.
    static std::optional<PlatformSettings> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace platform
