// AdsManager: the rewarded-video service as the game's rules reach it, on Port<AdsManager>. The ads
// wrapper of the platform services installs the real service at start-up; until then the default
// logs every call as unavailable and fails it.
#pragma once

#include <memory>

#include "data/rules/eResult.h"

class AdsManager {
public:
    virtual ~AdsManager() = default;

    // The port's default: fails every call at once.
    class Default;

    // The installed service, or the default.
    static AdsManager& In();
    // The service reached from now on in this run; null puts the default back.
    static void Install(std::shared_ptr<AdsManager> service);

    // Shows a rewarded video and calls onComplete once, later on the main thread, with Success
    // when the reward was earned and Failure otherwise.
    virtual void ShowRewardVideoAds(ResultCallback onComplete) = 0;

protected:
    AdsManager() = default;
    AdsManager(const AdsManager&) = default;
    AdsManager& operator=(const AdsManager&) = default;
};

class AdsManager::Default final : public AdsManager {
public:
    void ShowRewardVideoAds(ResultCallback onComplete) override;
};
