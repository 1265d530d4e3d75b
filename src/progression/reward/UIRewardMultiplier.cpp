// UI::UIRewardMultiplier: the ad double's offer, countdown and payment.
#include "progression/reward/UIRewardMultiplier.h"

#include <utility>

#include "app/sound/SoundMan.h"
#include "data/rules/LogData.h"
#include "data/rules/Logic_Purchase.h"
#include "data/tables/Rules.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/Compose.h"
#include "foundation/StringEx.h"
#include "ui/ad/UIADButton.h"
#include "ui/text/UIText.h"
#include "ui/toggle/Toggler.h"

namespace UI {

// Runs one timed offer to multiply a reward for watching an ad. Open shows the button, stores the
// action and starts the countdown; a tap stops the countdown and asks Logic_Purchase for the ad,
// whose result comes back to OnAdResult. Success or a run-out countdown sets the state to end,
// which blocks later taps and a second payment until the next Open. The click handler is added on
// enable and removed on disable, which also stops the countdown and drops the action.
void UIRewardMultiplier::OnEnable() {
    if (engine::Button* button = btn.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &UIRewardMultiplier::OnBtn2XReward));
}

void UIRewardMultiplier::OnDisable() {
    if (engine::Button* button = btn.Get())
        button->onClick.Remove(engine::Delegate<void()>(this, &UIRewardMultiplier::OnBtn2XReward));
    StopCountdown();
    onDouble = nullptr;
}

void UIRewardMultiplier::Open(Action onDoubleAction, Contents contents) {
    Owner()->SetActive(true);
    // The toggle goes off when an offer ends; a reused widget must show its button again.
    SetShown(true);
    onDouble = std::move(onDoubleAction);
    // The state is set before the routine starts, because the countdown ends the offer by setting
    // it to end.
    state = State::ready;
    // The log name joins the content and the kind, so an x2 offer ends in "_x2".
    adKind = FoundationDetail::Compose("{0}_{1}", engine::ToString(contents), engine::ToString(kind));
    if (UIText* text = txtMultipleType.Get())
        text->SetText(StringEx::ToLangForm("common13", static_cast<int32_t>(kind)));
    // A second Open restarts the clock. Without this stop the older countdown would go on and end
    // the new offer early.
    StopCountdown();
    countdown_ = StartRoutine(CountdownCo());
    LogDataEx::Send(LogEvent::AD_Impression, adKind);
}

void UIRewardMultiplier::OnBtn2XReward() {
    if (state == State::end) return;
    // The clock stops before the ad is asked for, so the offer cannot run out while the ad plays.
    StopCountdown();
    Logic_Purchase* purchase = Logic_Purchase::In();
    if (purchase == nullptr) return;
    purchase->OnAdsPurchase(ResultCallback(*this, [this](eResult result) { OnAdResult(result); }));
}

// A result other than Success leaves the state at ready, so the button can be tapped again, with
// the countdown still stopped. After a success the end state turns away a repeated result.
void UIRewardMultiplier::OnAdResult(eResult result) {
    if (result != eResult::Success || state == State::end) return;
    state = State::end;
    SetShown(false);
    // Local copies are taken because the action may close or reopen this widget: OnDisable clears
    // onDouble, and Open overwrites adKind.
    const Action action = onDouble;
    const std::string watched = adKind;
    if (action) action();
    LogDataEx::Send(LogEvent::AD_Watch_RV, watched);
    if (SoundMan::HasInstance()) SoundMan::In()->PlaySfx(kSound, 0, false);
}

// A widget without a toggler counts as shown whenever its object is active in the hierarchy.
bool UIRewardMultiplier::IsShown() const {
    const Toggler* toggler = toggle.Get();
    return Owner()->ActiveInHierarchy() && (toggler == nullptr || toggler->_toggle);
}

void UIRewardMultiplier::SetShown(bool isOn) {
    if (Toggler* toggler = toggle.Get()) {
        toggler->_toggle = isOn;
        toggler->Apply();
    }
}

void UIRewardMultiplier::StopCountdown() {
    if (countdown_) StopRoutine(countdown_);
    // The empty routine makes IsCounting false and a second stop harmless.
    countdown_ = engine::Routine();
}

engine::Routine UIRewardMultiplier::CountdownCo() {
    const float limit = Tables::Rules::Db().data.openReward2XLimitTime;
    float left = limit;
    while (left > 0) {
        if (UIText* text = txtLeftTime.Get()) text->SetText(AdLeftTimeText(left));
        if (engine::Image* fill = imgLeftTime.Get()) fill->SetFillAmount(limit > 0 ? left / limit : 0.0f);
        co_await engine::wait::NextFrame();
        left -= engine::Time::Delta();
    }
    state = State::end;
    SetShown(false);
}

}  // namespace UI
