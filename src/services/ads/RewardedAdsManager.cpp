// The rewarded-video service: the skip for bought ad removal, the polls, the show and the answer.
#include "services/ads/RewardedAdsManager.h"

#include <optional>
#include <string>
#include <utility>

#include "app/sound/SoundMan.h"
#include "data/rules/CondiMan.h"
#include "data/rules/ConditionKind.h"
#include "data/rules/LogData.h"
#include "data/save/Shop.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Constant.h"
#include "foundation/LogEx.h"
#include "services/ads/Ads_Velmora.h"
#include "services/ads/MediationAds.h"

namespace {

// Takes one rewarded-ad request at a time and brings it to an answer through one of four routes:
// an immediate success for players who bought ad removal, a short wait and failure without a
// backend, polling while no ad is ready, or showing the ad. The pending callback is the shared
// state, and AnswerPending empties it. A shown ad reports back later through the callback given to
// the backend, which ends in EndRewardVideoAds.
bool AdRemovalBought() {
    UserData::Shop* shop = UserDataMan::data().shop();
    return shop != nullptr && shop->IsBought(Constant::Product::AD_REMOVE_PACK);
}

}  // namespace

RewardedAdsManager::RewardedAdsManager(std::shared_ptr<AdsScreens> screens) : screens_(std::move(screens)) {}

RewardedAdsManager::~RewardedAdsManager() {
    // Stopped first, because the routines use this object's members. The mediation object is kept
    // across scene loads, so it has to be destroyed explicitly here.
    StopRoutines();
    if (auto* velmora = dynamic_cast<Ads_Velmora*>(ads_.get())) {
        if (MediationAds* mediation = velmora->Component()) engine::Object::Destroy(mediation->Owner());
    }
}

std::shared_ptr<RewardedAdsManager> RewardedAdsManager::InstallNew() {
    auto service = std::make_shared<RewardedAdsManager>();
    AdsManager::Install(service);
    service->Initialize();
    return service;
}

void RewardedAdsManager::Initialize() {
    if (ads_) return;
    // The backend's callback can fire after this service is gone; the reference then yields null
    // and the result is dropped.
    const engine::Ref<RewardedAdsManager> self(this);
    ads_ = std::make_unique<Ads_Velmora>(screens_, [self](eResult result) {
        if (RewardedAdsManager* manager = self.Get()) manager->EndRewardVideoAds(result);
    });
    ads_->Initialize();
}

bool RewardedAdsManager::IsRewardedAdReady() const {
    return ads_ && ads_->IsValid() && ads_->IsRewardedAdReady();
}

void RewardedAdsManager::ShowRewardVideoAds(ResultCallback onComplete) {
    // A poll left from the earlier request could otherwise show an ad or report a failure against
    // the new callback.
    StopRoutines();
    if (onRewardVideoComplete_) {
        LogEx::W(Log::to, "a rewarded ad asked for again before its answer: the earlier request fails");
        AnswerPending(eResult::Failure);
    }
    onRewardVideoComplete_ = std::move(onComplete);
    if (AdRemovalBought()) {
        // Tested before the backend, so bought ad removal succeeds even when no ad could be shown.
        Start(SkipCo());
    } else if (!ads_ || !ads_->IsValid()) {
        Start(NoBackendCo());
    } else if (!ads_->IsRewardedAdReady()) {
        Start(PollCo());
    } else {
        ShowNow();
    }
}

void RewardedAdsManager::EndRewardVideoAds(eResult result) {
    AnswerPending(result);
    // A failure can arrive while a wait overlay is still up, as from NoBackendCo; after a success,
    // the mediation component's end routine hides its own.
    if (result == eResult::Failure && screens_) screens_->HideWait();
    if (result == eResult::Success) {
        if (CondiMan* condi = CondiMan::In()) condi->BroadCast(ConditionKind::Ad, ConditionKindAd::watch, std::nullopt, 1);
        LogDataEx::Send(LogEvent::AD_Watch_RV_SUM);
    }
    if (screens_) screens_->SetSnapshot(SoundMan::SNAPSHOT_UNPAUSED);
}

void RewardedAdsManager::AnswerPending(eResult result) {
    // The slot is emptied before the callback runs, so a callback that asks for another ad stores
    // its request in a free slot and does not have it wiped afterwards.
    ResultCallback answer = std::move(onRewardVideoComplete_);
    onRewardVideoComplete_ = nullptr;
    if (answer) answer(result);
}

void RewardedAdsManager::ShowNow() {
    if (!ads_->ShowRewardVideoAds()) {
        // Nothing will report this ad's end: the request fails here rather than wait for good.
        EndRewardVideoAds(eResult::Failure);
        return;
    }
    // Switched only once the backend has accepted the show; EndRewardVideoAds switches back to the
    // unpaused snapshot.
    if (screens_) screens_->SetSnapshot(SoundMan::SNAPSHOT_EXIT);
}

void RewardedAdsManager::StopRoutines() {
    for (const engine::Routine& routine : routines_) routine.Stop();
    routines_.clear();
}

void RewardedAdsManager::Start(engine::Routine routine) {
    // The handles stay in the list after their routines finish, until the next StopRoutines clears
    // them.
    routines_.push_back(engine::Routine::StartGlobal(std::move(routine)));
}

engine::Routine RewardedAdsManager::SkipCo() {
    // The answer still comes on a later frame, as every caller expects.
    co_await engine::wait::NextFrame();
    EndRewardVideoAds(eResult::Success);
}

engine::Routine RewardedAdsManager::NoBackendCo() {
    if (screens_) screens_->ShowWait(kNoBackendWait);
    co_await engine::wait::RealSeconds(kNoBackendWait);
    LogEx::W(Log::to, "no rewarded ad shown: the ad backend is not initialised");
    EndRewardVideoAds(eResult::Failure);
}

engine::Routine RewardedAdsManager::PollCo() {
    if (screens_) screens_->ShowWait(kPollWait);
    // Five polls one second apart give up after about 5 seconds, inside the 6-second overlay. An
    // ad that becomes ready at 2.4 seconds is found by the third poll.
    int32_t count = kPolls;
    while (count > 0) {
        co_await engine::wait::RealSeconds(kPollInterval);
        --count;
        if (ads_ && ads_->IsRewardedAdReady()) {
            ShowNow();
            co_return;
        }
    }
    // No ad started, so the mixer snapshot was not changed and only the callback needs an answer,
    // without the other effects of EndRewardVideoAds.
    AnswerPending(eResult::Failure);
    if (screens_) {
        screens_->HideWait();
        screens_->ShowNoAdDialog();
    }
}
