// Ads_Velmora: the rewarded-video backend over the MediationAds component on its own scene object,
// kept across scene loads.
#pragma once

#include <functional>
#include <memory>

#include "data/rules/eResult.h"
#include "engine/core/Ref.h"
#include "services/ads/IAds.h"

class AdsScreens;
class MediationAds;

class Ads_Velmora final : public IAds {
public:
    Ads_Velmora(std::shared_ptr<AdsScreens> screens, std::function<void(eResult)> onEnd);

    bool IsValid() const override;
    // Makes the "MediationAds" object the first time, then initialises its component.
    void Initialize() override;
    bool IsRewardedAdReady() const override;
    bool ShowRewardVideoAds() override;
    void LoadRewardAd() override;

    MediationAds* Component() const { return mediation_.Get(); }

private:
    std::shared_ptr<AdsScreens> screens_;
    std::function<void(eResult)> onEnd_;
    engine::Ref<MediationAds> mediation_;
};
