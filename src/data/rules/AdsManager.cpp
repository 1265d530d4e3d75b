// The rewarded-video port: its default answers while no ad service is installed.
#include "data/rules/AdsManager.h"

#include <utility>

#include "foundation/LogEx.h"
#include "foundation/Port.h"

void AdsManager::Default::ShowRewardVideoAds(ResultCallback onComplete) {
    LogEx::E(Log::to, "no rewarded ad shown: the ad service is not built yet");
    onComplete(eResult::Failure);
}

AdsManager& AdsManager::In() {
    return Port<AdsManager>::In();
}

void AdsManager::Install(std::shared_ptr<AdsManager> service) {
    Port<AdsManager>::Install(std::move(service));
}
