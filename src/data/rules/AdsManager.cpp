// The installed rewarded-video service, and the stand-in that answers while none is installed.
#include "data/rules/AdsManager.h"

#include <utility>

#include "foundation/LogEx.h"

namespace {

class MissingAds final : public AdsManager {
public:
    void ShowRewardVideoAds(ResultCallback onComplete) override {
        LogEx::E(Log::to, "no rewarded ad shown: the ad service is not installed yet");
        onComplete(eResult::Failure);
    }
};

std::shared_ptr<AdsManager>& Installed() {
    static std::shared_ptr<AdsManager> service;
    return service;
}

}  // namespace

AdsManager& AdsManager::In() {
    static MissingAds missing;
    AdsManager* service = Installed().get();
    return service != nullptr ? *service : missing;
}

void AdsManager::Install(std::shared_ptr<AdsManager> service) {
    Installed() = std::move(service);
}
