// The rewarded-video stand-in: loads, shows through a presenter, and answers on later frames.
#include "platform/ads/AdMediation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "platform/Later.h"

namespace platform {
namespace {

// A close this close to the end of the countdown still counts as after it (frame rounding).
constexpr double kCountdownSlack = 1e-6;

engine::Json InfoFields(const AdRecord& info) {
    engine::Json fields = engine::Json::object();
    fields["unit"] = info.unitId;
    if (!info.placement.empty()) fields["placement"] = info.placement;
    return fields;
}

}  // namespace

AdMediation::AdMediation(AdSettings settings)
    : settings_(std::move(settings)),
      hasKey_(!settings_.sdkKey.empty()),
      presenter_(std::make_shared<ScriptedAdPresenter>()),
      trace_("ads", "ads.jsonl") {}

AdMediation::~AdMediation() {
    // The presenter is shared and may outlive this object, so an open screen is taken down here.
    if (showing_ && presenter_) presenter_->Dismiss();
}

void AdMediation::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    if (showing_ && presenter_) presenter_->Dismiss();
    // With showing_ cleared, a Display still queued for the old show returns at its guard, and so
    // does a late callback from the old presenter. That show gets no Hidden or reward answer.
    showing_ = false;
    presenter_ = presenter ? std::move(presenter) : std::make_shared<ScriptedAdPresenter>();
}

// A negative, zero or non-finite setting becomes 0, and then closing at once already earns the
// reward. The presenter's request and the check in OnClosed both use this value, so they agree.
double AdMediation::Countdown() const {
    double seconds = settings_.countdownSeconds;
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

void AdMediation::SetSdkKey(std::string key) {
    hasKey_ = !key.empty();
    engine::Json fields = engine::Json::object();
    fields["hasKey"] = hasKey_;
    trace_.Call("SetSdkKey", fields);
}

void AdMediation::Initialize() {
    engine::Json fields = engine::Json::object();
    fields["hasKey"] = hasKey_;
    if (initialized_ || initializing_) {
        fields["ignored"] = initialized_ ? "already initialised" : "initialising";
        trace_.Call("Initialize", fields);
        return;
    }
    // Taken only after the duplicate check, so an ignored call does not use up a scripted outcome.
    Outcome<> outcome = initializeScript_.Next();
    fields.update(OutcomeFields(outcome));
    trace_.Call("Initialize", fields);
    if (!outcome.Answers()) {
        // Nothing clears this flag when no answer is due, so later Initialize calls are ignored as
        // "initialising".
        initializing_ = true;
        return;
    }
    initializing_ = true;
    AnswerLater(*this, outcome.delaySeconds, [this, outcome] {
        // Cleared before the outcome is looked at, so a failed initialisation can be tried again.
        initializing_ = false;
        if (outcome.Fails()) {
            engine::Json answer = engine::Json::object();
            answer["reason"] = outcome.reason;
            trace_.Answer("InitializeFailed", answer);
            engine::Log::Warning("advertisements: initialisation failed: " + outcome.reason);
            return;
        }
        initialized_ = true;
        trace_.Answer("Initialized");
        onInitialized();
    });
}

void AdMediation::LoadRewardedAd(const std::string& unitId) {
    const std::string unit = Unit(unitId);
    engine::Json fields = engine::Json::object();
    fields["unit"] = unit;
    // Refusals are answered on a later frame too, so the caller never gets onLoadFailed inside its
    // own call.
    auto fail = [this, unit](std::string error) {
        AnswerLater(*this, 0, [this, unit, error] {
            engine::Json answer = engine::Json::object();
            answer["unit"] = unit;
            answer["error"] = error;
            trace_.Answer("LoadFailed", answer);
            onLoadFailed(unit, error);
        });
    };
    if (!initialized_) {
        fields["refused"] = "not initialised";
        trace_.Call("LoadRewardedAd", fields);
        fail("the SDK is not initialised");
        return;
    }
    // Creates the entry on first use, with both flags false.
    UnitState& state = units_[unit];
    if (state.loading) {
        fields["ignored"] = "a load is running";
        trace_.Call("LoadRewardedAd", fields);
        return;
    }
    // A repeated load answers onLoaded again without using up a scripted outcome.
    if (state.loaded) {
        fields["detail"] = "already loaded";
        trace_.Call("LoadRewardedAd", fields);
        AnswerLater(*this, 0, [this, unit] {
            AdRecord info;
            info.unitId = unit;
            trace_.Answer("Loaded", InfoFields(info));
            onLoaded(unit, info);
        });
        return;
    }
    Outcome<> outcome = loadScript_.Next();
    fields.update(OutcomeFields(outcome));
    trace_.Call("LoadRewardedAd", fields);
    // Set before the early return: a load that never answers keeps its unit loading, and further
    // loads of that unit are ignored.
    state.loading = true;
    if (!outcome.Answers()) return;
    AnswerLater(*this, outcome.delaySeconds, [this, unit, outcome] {
        UnitState& now = units_[unit];
        now.loading = false;
        if (outcome.Fails()) {
            std::string error = outcome.reason.empty() ? "no advertisement to show" : outcome.reason;
            engine::Json answer = engine::Json::object();
            answer["unit"] = unit;
            answer["error"] = error;
            trace_.Answer("LoadFailed", answer);
            onLoadFailed(unit, error);
            return;
        }
        // Set before onLoaded is raised, so a listener that asks IsRewardedAdReady finds the
        // advertisement loaded.
        now.loaded = true;
        AdRecord info;
        info.unitId = unit;
        trace_.Answer("Loaded", InfoFields(info));
        onLoaded(unit, info);
    });
}

bool AdMediation::IsRewardedAdReady(const std::string& unitId) const {
    auto it = units_.find(Unit(unitId));
    // While one advertisement shows, no unit counts as ready, even one that is loaded.
    return initialized_ && !showing_ && it != units_.end() && it->second.loaded;
}

double AdMediation::UnitRevenue(const std::string&) const {
    return 0.0;
}

AdShowOutcome AdMediation::NextShowOutcome() {
    if (showScript_.empty()) return defaultShow_;
    AdShowOutcome next = std::move(showScript_.front());
    showScript_.pop_front();
    return next;
}

void AdMediation::FailDisplay(const std::string& unit, const AdRecord& info, const std::string& error) {
    AnswerLater(*this, 0, [this, unit, info, error] {
        engine::Json answer = InfoFields(info);
        answer["error"] = error;
        trace_.Answer("DisplayFailed", answer);
        onDisplayFailed(unit, error, info);
    });
}

void AdMediation::ShowRewardedAd(const std::string& unitId, const std::string& placement) {
    const std::string unit = Unit(unitId);
    AdRecord info;
    info.unitId = unit;
    info.placement = placement;
    engine::Json fields = InfoFields(info);
    // Traces the refusal and queues DisplayFailed, leaving the session and the unit's loaded flag
    // as they were.
    auto refuse = [&](const char* why) {
        fields["refused"] = why;
        trace_.Call("ShowRewardedAd", fields);
        FailDisplay(unit, info, why);
    };
    if (!initialized_) return refuse("the SDK is not initialised");
    // Checked before the unit's loaded flag is cleared, so a refused show does not cost the
    // advertisement.
    if (showing_) return refuse("an advertisement is already showing");
    auto it = units_.find(unit);
    if (it == units_.end() || !it->second.loaded) return refuse("no advertisement is loaded");

    it->second.loaded = false;  // an advertisement is shown once
    // The loaded flag is already cleared, so a scripted display failure uses up the advertisement
    // too and the unit must be loaded again.
    AdShowOutcome outcome = NextShowOutcome();
    if (outcome.displayFails) {
        fields["outcome"] = "display fails";
        trace_.Call("ShowRewardedAd", fields);
        FailDisplay(unit, info,
                    outcome.failReason.empty() ? "the advertisement could not be shown" : outcome.failReason);
        return;
    }
    fields["order"] =
        outcome.order == AdRewardOrder::RewardThenHidden ? "reward then hidden" : "hidden then reward";
    if (outcome.order == AdRewardOrder::HiddenThenReward)
        fields["rewardDelaySeconds"] = outcome.rewardDelaySeconds;
    fields["countdownSeconds"] = Countdown();
    trace_.Call("ShowRewardedAd", fields);

    // Set now, not when Display runs a frame later, so a second show in between is refused.
    showing_ = true;
    // Each show gets its own number. Display and the presenter's callbacks carry it, so one left
    // over from show 1 is ignored once show 2 has begun.
    const uint64_t session = ++session_;
    current_ = info;
    currentOutcome_ = outcome;
    AnswerLater(*this, 0, [this, session, info] { Display(session, info); });
}

// Raises Displayed and RevenuePaid before the presenter opens, so the presenter's callbacks can
// only follow them.
void AdMediation::Display(uint64_t session, const AdRecord& info) {
    if (session != session_ || !showing_) return;
    trace_.Answer("Displayed", InfoFields(info));
    onDisplayed(info.unitId, info);
    engine::Json revenue = InfoFields(info);
    revenue["network"] = info.network;
    revenue["revenue"] = info.revenue;
    trace_.Answer("RevenuePaid", revenue);
    onRevenuePaid(info.unitId, info);
    if (session != session_ || !showing_) return;  // a listener dismissed it

    // Read after the listeners have run, so their time does not count as watched.
    shownAt_ = engine::Time::RealSinceStartup();
    AdScreenRequest request;
    request.unitId = info.unitId;
    request.placement = info.placement;
    request.countdownSeconds = Countdown();
    // The presenter may keep the callbacks longer than this object lives; the reference then tests
    // false and they do nothing.
    engine::Ref<AdMediation> self(this);
    presenter_->Show(
        request,
        [self, session] {
            if (self) self->OnClicked(session);
        },
        [self, session] {
            if (self) self->OnClosed(session);
        });
}

void AdMediation::OnClicked(uint64_t session) {
    if (session != session_ || !showing_) return;
    AdRecord info = current_;
    AnswerLater(*this, 0, [this, info] {
        trace_.Answer("Clicked", InfoFields(info));
        onClicked(info.unitId, info);
    });
}

// Decides from real time on screen whether the reward is earned, then queues the answers. With a 5
// second countdown, closing at 4.9999995 earns it because the slack lifts the sum past 5; closing
// at 4.9 does not.
void AdMediation::OnClosed(uint64_t session) {
    if (session != session_ || !showing_) return;
    // Cleared first, so a second close of the same show is ignored.
    showing_ = false;
    const double watched = engine::Time::RealSinceStartup() - shownAt_;
    const bool earned = watched + kCountdownSlack >= Countdown();
    // Copied because a new show may start before the queued answers run and would overwrite
    // current_ and currentOutcome_.
    const AdRecord info = current_;
    const AdShowOutcome outcome = currentOutcome_;

    auto hidden = [this, info, watched, earned] {
        engine::Json answer = InfoFields(info);
        answer["watchedSeconds"] = watched;
        answer["earned"] = earned;
        trace_.Answer("Hidden", answer);
        onHidden(info.unitId, info);
    };
    auto reward = [this, info] {
        AdReward reward;
        engine::Json answer = InfoFields(info);
        answer["name"] = reward.name;
        answer["amount"] = reward.amount;
        trace_.Answer("RewardReceived", answer);
        onRewardReceived(info.unitId, reward, info);
    };
    // An early close is answered with Hidden alone, its trace saying earned is false.
    if (!earned) {
        AnswerLater(*this, 0, hidden);
    } else if (outcome.order == AdRewardOrder::RewardThenHidden) {
        AnswerLater(*this, 0, [reward, hidden] {
            // Guarded separately, so a reward listener that throws does not keep Hidden from being
            // delivered.
            CallGuarded("advertisement reward", reward);
            CallGuarded("advertisement hidden", hidden);
        });
    } else {
        double delay = outcome.rewardDelaySeconds;
        AnswerLater(*this, 0, [this, reward, hidden, delay] {
            // Queued before hidden() runs, so an exception there cannot lose the reward. The delay
            // counts from the Hidden frame: with 0.5 the reward follows about half a second after
            // it, with 0 on the next frame.
            AnswerLater(*this, delay, reward);
            hidden();
        });
    }
}

}  // namespace platform
