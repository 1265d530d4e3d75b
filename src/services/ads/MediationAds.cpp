// The mediation component: the SDK's calls and its eight rewarded-ad events.
#include "services/ads/MediationAds.h"

#include <utility>

#include "engine/core/Time.h"
#include "foundation/LogEx.h"
#include "platform/PlatformServices.h"
#include "platform/ads/AdMediation.h"
#include "services/ads/AdsScreens.h"
#include "services/sdk/AttributionSdkManager.h"

// Turns the mediation SDK's events into a success or failure answer for a rewarded ad. Bind comes
// first, then Initialize, whose answer hooks up the events and requests the first load. A show
// runs through ShowCo to the SDK; from there a display failure answers at once, while a closed ad
// goes through EndCo, which waits for the reward flag. Both paths also request the next ad. The
// SDK is looked up at each use and may be null, so callers test it.
platform::AdMediation* MediationAds::Sdk() {
    platform::PlatformServices* services = platform::PlatformServices::Current();
    return services != nullptr ? &services->Ads() : nullptr;
}

void MediationAds::Bind(std::shared_ptr<AdsScreens> screens, std::function<void(eResult)> onEnd) {
    screens_ = std::move(screens);
    onEnd_ = std::move(onEnd);
}

void MediationAds::Initialize() {
    if (isInitialize) return;
    platform::AdMediation* sdk = Sdk();
    if (sdk == nullptr) {
        LogEx::W(Log::to, "MediationAds.Initialize: no ad SDK");
        // Nothing has been changed yet, so a later call can try again.
        return;
    }
    rv_id_00 = sdk->Settings().unitId;
    // isInitialize turns true only after the SDK answers, so this separate flag keeps a second
    // call made before then from adding the handler twice.
    if (!subscribed_) {
        subscribed_ = true;
        sdk->onInitialized += engine::Delegate<void()>(*this, [this] { OnSdkInitialized(); });
    }
    if (sdk->IsInitialized()) {
        // Started before (by an earlier component): its answer will not come again.
        OnSdkInitialized();
        return;
    }
    sdk->SetSdkKey(sdk->Settings().sdkKey);
    sdk->Initialize();
}

void MediationAds::OnSdkInitialized() {
    platform::AdMediation* sdk = Sdk();
    // Running past this point twice would subscribe each handler again and so handle each event
    // twice.
    if (sdk == nullptr || isInitialize) return;
    using Unit = const std::string&;
    using Record = const platform::AdRecord&;
    sdk->onLoaded += engine::Delegate<void(Unit, Record)>(
        *this, [](Unit unit, Record) { LogEx::I(Log::to, "rewarded ad loaded: {0}", unit); });
    sdk->onLoadFailed += engine::Delegate<void(Unit, Unit)>(*this, [this](Unit unit, Unit error) {
        LogEx::W(Log::to, "rewarded ad load failed: {0} {1}", unit, error);
        OnLoadFailed();
    });
    sdk->onDisplayFailed += engine::Delegate<void(Unit, Unit, Record)>(*this, [this](Unit unit, Unit error, Record) {
        LogEx::W(Log::to, "rewarded ad display failed: {0} {1}", unit, error);
        OnDisplayFailed();
    });
    sdk->onDisplayed += engine::Delegate<void(Unit, Record)>(
        *this, [](Unit unit, Record) { LogEx::I(Log::to, "rewarded ad displayed: {0}", unit); });
    sdk->onClicked += engine::Delegate<void(Unit, Record)>(
        *this, [](Unit unit, Record) { LogEx::I(Log::to, "rewarded ad clicked: {0}", unit); });
    sdk->onHidden += engine::Delegate<void(Unit, Record)>(*this, [this](Unit, Record) { OnHidden(); });
    sdk->onRewardReceived += engine::Delegate<void(Unit, const platform::AdReward&, Record)>(
        *this, [this](Unit, const platform::AdReward&, Record) { OnRewardReceived(); });
    sdk->onRevenuePaid +=
        engine::Delegate<void(Unit, Record)>(*this, [this](Unit, Record info) { OnRevenuePaid(info); });
    // Requested after the handlers are in place, so that a failure of this first load is heard and
    // starts the retry.
    LoadRewardedAd();
    isInitialize = true;
}

bool MediationAds::IsRewardedAdReady() const {
    const platform::AdMediation* sdk = Sdk();
    return sdk != nullptr && sdk->IsRewardedAdReady(rv_id_00);
}

bool MediationAds::ShowRewardVideoAds() {
    if (!IsRewardedAdReady()) return false;
    // Clears a reward left from an earlier ad, which would otherwise make EndCo report success for
    // this one.
    checkWatched = false;
    Restart(show_, ShowCo());
    return true;
}

void MediationAds::LoadRewardedAd() {
    // A retry still waiting would send a second load request on top of this one.
    if (loadRetry_) loadRetry_.Stop();
    if (platform::AdMediation* sdk = Sdk()) sdk->LoadRewardedAd(rv_id_00);
}

void MediationAds::OnLoadFailed() {
    Restart(loadRetry_, LoadRetryCo());
}

void MediationAds::OnDisplayFailed() {
    LoadRewardedAd();
    // No "hidden" follows a display that failed: the waiting request ends here.
    if (!showing_) return;
    // Cleared before the callback, so a repeated failure event finds nothing left to answer.
    showing_ = false;
    if (onEnd_) onEnd_(eResult::Failure);
}

void MediationAds::OnRevenuePaid(const platform::AdRecord& info) {
    adInfo = info;
}

void MediationAds::OnRewardReceived() {
    checkWatched = true;
    // Passes on the record OnRevenuePaid stored last; when there is none, the attribution wrapper
    // sends nothing.
    if (AttributionSdkManager* attribution = AttributionSdkManager::In())
        attribution->AdRevenueAttribution(rv_id_00, adInfo);
}

void MediationAds::OnHidden() {
    showing_ = false;
    LoadRewardedAd();
    Restart(end_, EndCo());
}

void MediationAds::Restart(engine::Routine& slot, engine::Routine routine) {
    // Keeps one running routine per slot: a second load failure, for example, starts the delay
    // over instead of adding another retry.
    if (slot) StopRoutine(slot);
    slot = StartRoutine(std::move(routine));
}

engine::Routine MediationAds::LoadRetryCo() {
    co_await engine::wait::RealSeconds(kLoadRetryDelay);
    // Calls the SDK directly because LoadRewardedAd would stop loadRetry_, the routine running
    // here. Another failure comes back through OnLoadFailed, so loads failing at once are retried
    // about 3, 6 and 9 seconds after the first failure.
    if (platform::AdMediation* sdk = Sdk()) sdk->LoadRewardedAd(rv_id_00);
}

engine::Routine MediationAds::ShowCo() {
    if (screens_) screens_->ShowWait(kShowWait);
    co_await engine::wait::NextFrame();
    co_await engine::wait::NextFrame();
    if (screens_) screens_->HideWait();
    platform::AdMediation* sdk = Sdk();
    if (sdk == nullptr) {
        if (onEnd_) onEnd_(eResult::Failure);
        co_return;
    }
    // Set before the SDK call, so a display failure reported from inside that call is still
    // answered.
    showing_ = true;
    sdk->ShowRewardedAd(rv_id_00);
}

engine::Routine MediationAds::EndCo() {
    if (screens_) screens_->ShowWait(kEndWait);
    const double started = engine::Time::RealSinceStartup();
    const MediationAds* self = this;
    // The reward event may come before or after the ad closes. If it came before, the wait is
    // already satisfied. If the ad closes at 100.0 s and the reward arrives at 101.2, the result
    // is Success; with no reward, the wait ends just after 102.5 with Failure. The 5-second
    // overlay outlasts this grace period and the 0.2 seconds that follow.
    co_await engine::wait::Until([self, started] {
        return self->checkWatched || engine::Time::RealSinceStartup() - started > kRewardGrace;
    });
    const eResult result = checkWatched ? eResult::Success : eResult::Failure;
    checkWatched = false;
    if (onEnd_) onEnd_(result);
    co_await engine::wait::RealSeconds(kHideAfterEnd);
    if (screens_) screens_->HideWait();
}

void MediationAds::OnDestroy() {
    StopAllRoutines();
}
