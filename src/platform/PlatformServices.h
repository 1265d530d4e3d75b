// PlatformServices: one of each stand-in, built from the platform settings, for the game's
// wrappers to reach through Current(). The executable builds it after the runtime (and the view)
// and destroys it before them.
#pragma once

#include <memory>

#include "engine/io/Http.h"
#include "platform/PlatformSettings.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/RealtimeDatabase.h"
#include "platform/attribution/Attribution.h"
#include "platform/gameservices/GameServices.h"
#include "platform/net/Connectivity.h"
#include "platform/net/NetworkTime.h"
#include "platform/push/PushMessages.h"
#include "platform/social/SocialSdk.h"
#include "platform/store/StoreBilling.h"
#include "platform/ui/ScreenKit.h"

namespace platform {

class PlatformServices {
public:
    // `http` is the client of the network stand-ins (null: engine::Http::Current() at each request).
    explicit PlatformServices(const PlatformSettings& settings = {}, engine::Http* http = nullptr);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // The instance the game uses; null when none is set.
    static PlatformServices* Current();
    static void SetCurrent(PlatformServices* services);

    Connectivity& GetConnectivity() { return connectivity_; }
    NetworkTime& GetNetworkTime() { return networkTime_; }
    AdMediation& Ads() { return ads_; }
    StoreBilling& Store() { return store_; }
    Analytics& GetAnalytics() { return analytics_; }
    RealtimeDatabase& Database() { return database_; }
    SocialSdk& Social() { return social_; }
    Attribution& GetAttribution() { return attribution_; }
    PushMessages& Push() { return push_; }
    GameServices& Services() { return gameServices_; }

    // Shows advertisements, purchase confirmations and lists on the stand-ins' own screens (needs
    // a view with fonts). Until this is called, scripted presenters answer: each advertisement is
    // watched to the end, each purchase is bought, each list is closed on the next frame.
    void UseScreens(const ScreenStyle& style = {});

private:
    Connectivity connectivity_;
    NetworkTime networkTime_;
    AdMediation ads_;
    StoreBilling store_;
    Analytics analytics_;
    RealtimeDatabase database_;
    SocialSdk social_;
    Attribution attribution_;
    PushMessages push_;
    GameServices gameServices_;
};

}  // namespace platform
