// RewardedAdsManager: the rewarded-video service behind the AdsManager seam. It owns the backend
// (Ads_Velmora), polls for an ad that is not ready yet, and answers every request exactly once,
// later, on the main thread; all of its waits run on real time, so a paused game still gets its
// answer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/rules/AdsManager.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "services/ads/AdsScreens.h"
#include "services/ads/IAds.h"

class RewardedAdsManager final : public AdsManager, public engine::Lifetime {
public:
    // Real seconds.
    static constexpr float kNoBackendWait = 0.5f;
    static constexpr float kPollWait = 6.0f;
    static constexpr float kPollInterval = 1.0f;
    static constexpr int32_t kPolls = 5;

    explicit RewardedAdsManager(std::shared_ptr<AdsScreens> screens = std::make_shared<UIAdsScreens>());
    ~RewardedAdsManager() override;
    RewardedAdsManager(const RewardedAdsManager&) = delete;
    RewardedAdsManager& operator=(const RewardedAdsManager&) = delete;

    // Boot step 5: a new service over the seam, initialised.
    static std::shared_ptr<RewardedAdsManager> InstallNew();

    // Makes the backend and initialises it; once.
    void Initialize();
    // False without a backend: nothing could be shown.
    bool IsRewardedAdReady() const;
    // A request still waiting is answered Failure first: each caller hears once.
    void ShowRewardVideoAds(ResultCallback onComplete) override;
    // Answers the waiting request; a watched ad counts on the condition bus and in analytics.
    void EndRewardVideoAds(eResult result);

    IAds* Ads() const { return ads_.get(); }
    bool HasPending() const { return static_cast<bool>(onRewardVideoComplete_); }

private:
    void StopRoutines();
    void Start(engine::Routine routine);
    // Answers and forgets the waiting request without the end's side effects.
    void AnswerPending(eResult result);
    void ShowNow();
    engine::Routine SkipCo();
    engine::Routine NoBackendCo();
    engine::Routine PollCo();

    std::shared_ptr<AdsScreens> screens_;
    std::unique_ptr<IAds> ads_;
    ResultCallback onRewardVideoComplete_;
    std::vector<engine::Routine> routines_;
};
