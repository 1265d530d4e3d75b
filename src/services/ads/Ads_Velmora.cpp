// The rewarded-video backend: its mediation component, made once.
#include "services/ads/Ads_Velmora.h"

#include <utility>

#include "engine/core/Object.h"
#include "services/ads/MediationAds.h"

// Adapts the ad service's backend interface to a mediation component that lives on its own scene
// object. Initialize creates the component and binds the screens and end callback before starting
// it; the other calls go through a reference that may be empty.
Ads_Velmora::Ads_Velmora(std::shared_ptr<AdsScreens> screens, std::function<void(eResult)> onEnd)
    : screens_(std::move(screens)), onEnd_(std::move(onEnd)) {}

bool Ads_Velmora::IsValid() const {
    return mediation_.Get() != nullptr;
}

void Ads_Velmora::Initialize() {
    if (mediation_.Get() == nullptr) {
        engine::Object* object = engine::Object::Create(MediationAds::kObjectName);
        engine::Object::KeepAcrossLoads(object);
        mediation_ = object->AddComponent<MediationAds>();
        mediation_->Bind(screens_, onEnd_);
    }
    mediation_->Initialize();
}

bool Ads_Velmora::IsRewardedAdReady() const {
    const MediationAds* mediation = mediation_.Get();
    // True without a component, so callers test IsValid first; ShowRewardVideoAds still returns
    // false then.
    return mediation == nullptr || mediation->IsRewardedAdReady();
}

bool Ads_Velmora::ShowRewardVideoAds() {
    MediationAds* mediation = mediation_.Get();
    return mediation != nullptr && mediation->ShowRewardVideoAds();
}

void Ads_Velmora::LoadRewardAd() {
    if (MediationAds* mediation = mediation_.Get()) mediation->LoadRewardedAd();
}
