// AttributionSdkManager: the game's wrapper of the install-attribution SDK (over
// platform::Attribution): start, the deep-link handler, named events and ad revenue.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"
#include "platform/ads/AdTypes.h"
#include "platform/attribution/Attribution.h"
#include "platform/store/StoreTypes.h"

class AttributionSdkManager : public Velmora::MonoSingletonWithCreateDontDestory<AttributionSdkManager> {
public:
    // The mediation's name as the attribution SDK expects it in a revenue record.
    static constexpr const char* kMediationPlatform = "local_mediation";

    // Starts the SDK and registers this wrapper as its link handler.
    void Initialize();
    void OnDeepLink(const platform::DeepLink& link);
    void SendEvent(const std::string& name);
    // One rewarded ad's revenue: the unit's current revenue figure with the record's unit, network
    // and placement, in "USD". Nothing while no revenue record has been kept.
    void AdRevenueAttribution(const std::string& adUnit, const std::optional<platform::AdRecord>& adInfo);

    // Called by nothing in the game.
    bool IsReady() const { return isReady; }
    void SendIAPEvent(const platform::Product& product);

    bool isReady = false;  // never set
    std::map<std::string, std::string> emptyValues;
    std::optional<platform::Product> keptProduct;
};
