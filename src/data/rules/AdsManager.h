// AdsManager: the rewarded-video service as the game's rules reach it. The ads wrapper of the
// platform services installs the real service at start-up; until then every call is logged as
// unavailable and fails.
#pragma once

#include <memory>

#include "data/rules/eResult.h"

class AdsManager {
public:
    virtual ~AdsManager() = default;

    // The installed service, or the stand-in that fails every call at once.
    static AdsManager& In();
    // The service reached from now on; null puts the failing stand-in back.
    static void Install(std::shared_ptr<AdsManager> service);

    // Shows a rewarded video and calls onComplete once, later on the main thread, with Success
    // when the reward was earned and Failure otherwise.
    virtual void ShowRewardVideoAds(ResultCallback onComplete) = 0;

protected:
    AdsManager() = default;
    AdsManager(const AdsManager&) = default;
    AdsManager& operator=(const AdsManager&) = default;
};
