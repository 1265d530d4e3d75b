// MediationAds: the scene component over the ad-mediation SDK: initialisation, loads retried every
// 3 s, the show behind a 1-s wait, the reward and revenue records, and the end routine after the
// ad is closed that decides whether the reward was earned. Every routine runs on real time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/rules/eResult.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "platform/ads/AdTypes.h"

namespace platform {
class AdMediation;
}
class AdsScreens;

class MediationAds : public engine::Component {
public:
    static constexpr const char* kObjectName = "MediationAds";
    // Real seconds.
    static constexpr float kLoadRetryDelay = 3.0f;
    static constexpr float kShowWait = 1.0f;
    static constexpr float kEndWait = 5.0f;
    static constexpr float kRewardGrace = 2.5f;  // after "hidden", for a late reward event
    static constexpr float kHideAfterEnd = 0.2f;

    // What the component works with; set before Initialize. onEnd answers each closed ad. The SDK is
    // the current platform services' stand-in.
    void Bind(std::shared_ptr<AdsScreens> screens, std::function<void(eResult)> onEnd);

    // Once: stores the unit, starts the SDK; the handlers and the first load follow its answer.
    void Initialize();
    bool IsRewardedAdReady() const;
    // False, doing nothing, when no ad is ready.
    bool ShowRewardVideoAds();
    void LoadRewardedAd();

    bool isInitialize = false;
    std::string rv_id_00;  // the unit in use
    bool checkWatched = false;
    std::optional<platform::AdRecord> adInfo;  // the revenue record of the last paid ad

    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void OnLoadFailed();
    void OnDisplayFailed();
    void OnHidden();
    void OnRewardReceived();
    void OnRevenuePaid(const platform::AdRecord& info);

    engine::Routine LoadRetryCo();
    engine::Routine ShowCo();
    engine::Routine EndCo();
    void Restart(engine::Routine& slot, engine::Routine routine);

    static platform::AdMediation* Sdk();

    std::shared_ptr<AdsScreens> screens_;
    std::function<void(eResult)> onEnd_;
    bool subscribed_ = false;
    bool showing_ = false;  // asked the SDK to show and heard neither "hidden" nor a display failure
    engine::Routine loadRetry_;
    engine::Routine show_;
    engine::Routine end_;
};
