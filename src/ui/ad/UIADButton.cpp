// The rewarded-ad offers: appearing, asking the purchase rules for an ad, the countdown.
#include "ui/ad/UIADButton.h"

#include <cmath>
#include <memory>
#include <utility>

#include "app/sound/SoundMan.h"
#include "data/rules/LogData.h"
#include "data/rules/Logic_Purchase.h"
#include "data/save/SavedParts.h"
#include "data/save/Tickets.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Rules.h"
#include "data/tables/Tickets.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/Compose.h"
#include "foundation/StringEx.h"
#include "ui/text/UIText.h"
#include "ui/toggle/Toggler.h"

namespace UI {

namespace {

// Runs two rewarded-ad offers, a plain button and one under a countdown. Appear stores the action
// and shows the toggler; a tap asks the purchase rules for an ad, and its result comes back to
// OnAdResult, where only Success hides the offer and runs the action. The timer also has an end
// state, reached by a watched ad or by the time running out. Disabling either component drops its
// stored actions, so a later offer needs a new Appear.
void SetShown(Toggler* toggler, bool isOn) {
    if (toggler == nullptr) return;
    toggler->_toggle = isOn;
    toggler->Apply();
}

// With 2 tickets of at most 5, the guide gets " 2/5" appended; missing ticket data or a missing
// row counts as 0.
std::string GuideWithTicket(std::string guide, UserData::TicketKind kind) {
    if (kind == UserData::TicketKind::NONE) return guide;
    const Tables::Tickets::Data* row = Tables::Tickets::Get(engine::ToString(kind));
    UserData::Tickets* tickets = UserDataMan::data().tickets();
    const int32_t count = tickets != nullptr ? (*tickets)[kind].CalcTotalCount(0) : 0;
    const int32_t cap = row != nullptr ? row->GetMaxCount(0) : 0;
    return FoundationDetail::Compose("{0} {1}/{2}", guide, count, cap);
}

}  // namespace

// The clamp comes before the floor: 9.7 shows 9, and -0.2 shows 0 where the floor alone would give
// -1.
std::string AdLeftTimeText(float seconds) {
    const int32_t whole = static_cast<int32_t>(std::floor(std::max(seconds, 0.0f)));
    return FoundationDetail::Compose("{0}{1}", whole, StringEx::ToLang("2050"));
}

// --- UIADButton ---

void UIADButton::OnEnable() {
    if (engine::Button* button = btn.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &UIADButton::OnBtnShowAd));
    // An Appear made while the component was disabled is hidden again here, though its action
    // stays stored.
    if (!AppearOnStart) Hide();
}

void UIADButton::OnDisable() {
    if (engine::Button* button = btn.Get())
        button->onClick.Remove(engine::Delegate<void()>(this, &UIADButton::OnBtnShowAd));
    onShowAd = nullptr;
}

void UIADButton::Appear(Action showAd, Contents adContents, std::string_view buttonGuide) {
    SetShown(toggle.Get(), true);
    onShowAd = std::move(showAd);
    contents = adContents;
    const std::string guide = buttonGuide.empty() ? StringEx::ToLang(guideLang) : std::string(buttonGuide);
    if (UIText* text = txtGuide.Get()) text->SetText(GuideWithTicket(guide, ticketKind));
    LogDataEx::Send(LogEvent::AD_Impression, std::string(engine::ToString(contents)));
}

void UIADButton::Hide() {
    SetShown(toggle.Get(), false);
}

bool UIADButton::IsShown() const {
    const Toggler* toggler = toggle.Get();
    return toggler != nullptr && toggler->_toggle;
}

void UIADButton::OnBtnShowAd() {
    Logic_Purchase* purchase = Logic_Purchase::In();
    if (purchase == nullptr) return;
    purchase->OnAdsPurchase(ResultCallback(*this, [this](eResult result) { OnAdResult(result); }));
}

void UIADButton::OnAdResult(eResult result) {
    // Any other result leaves the offer and its action in place for another tap.
    if (result != eResult::Success) return;
    Hide();
    // Copied first: the action may close the screen that holds this button.
    const Action showAd = onShowAd;
    // The action may call Appear with other contents; the copy keeps the log on the ad that was
    // watched.
    const Contents watched = contents;
    if (showAd) showAd();
    LogDataEx::Send(LogEvent::AD_Watch_RV, std::string(engine::ToString(watched)));
}

// --- UIAdTimer ---

void UIAdTimer::OnCreate() {
    Show(false);
}

void UIAdTimer::OnEnable() {
    if (engine::Button* button = btn.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &UIAdTimer::OnBtnShowAd));
}

void UIAdTimer::OnDisable() {
    if (engine::Button* button = btn.Get())
        button->onClick.Remove(engine::Delegate<void()>(this, &UIAdTimer::OnBtnShowAd));
    StopCountdown();
    onShowAd = nullptr;
    onTimeEnd = nullptr;
}

void UIAdTimer::Appear(Action showAd, Contents adContents, Action timeEnd) {
    Show(true);
    state = State::ready;
    onShowAd = std::move(showAd);
    onTimeEnd = std::move(timeEnd);
    contents = adContents;
    if (UIText* text = txtGuide.Get()) text->SetText(StringEx::ToLang(guideLang));
    LogDataEx::Send(LogEvent::AD_Impression, std::string(engine::ToString(contents)));
    // A second Appear must end the earlier countdown, or two routines would both subtract from
    // leftTime_.
    StopCountdown();
    countdown_ = StartRoutine(CountdownCo());
}

void UIAdTimer::OnBtnShowAd() {
    if (state == State::end) return;
    // Stopped at the tap, so the time cannot run out during the ad; only the next Appear starts it
    // again.
    StopCountdown();
    Logic_Purchase* purchase = Logic_Purchase::In();
    if (purchase == nullptr) return;
    purchase->OnAdsPurchase(ResultCallback(*this, [this](eResult result) { OnAdResult(result); }));
}

void UIAdTimer::OnAdResult(eResult result) {
    if (result != eResult::Success || state == State::end) return;
    // Set before the action runs, so an Appear made inside the action can put the state back to
    // ready and keep it.
    state = State::end;
    Show(false);
    const Action showAd = onShowAd;
    const Contents watched = contents;
    if (showAd) showAd();
    LogDataEx::Send(LogEvent::AD_Watch_RV, std::string(engine::ToString(watched)));
    if (SoundMan::HasInstance()) SoundMan::In()->PlaySfx(kSound, 0, false);
}

bool UIAdTimer::IsShown() const {
    const Toggler* toggler = toggle.Get();
    return toggler != nullptr && toggler->_toggle;
}

void UIAdTimer::Show(bool isOn) {
    SetShown(toggle.Get(), isOn);
}

void UIAdTimer::StopCountdown() {
    if (countdown_) StopRoutine(countdown_);
    countdown_ = engine::Routine();
}

void UIAdTimer::ShowLeft(float limit) {
    if (UIText* text = txtLeftTime.Get()) text->SetText(AdLeftTimeText(leftTime_));
    // With 4 of 10 seconds left the fill is 0.4; a limit of 0 skips the division.
    if (engine::Image* fill = imgLeftTime.Get()) fill->SetFillAmount(limit > 0 ? leftTime_ / limit : 0.0f);
}

// Shows the full limit through the opening delay, then subtracts each frame's game time. A limit
// of 10 ends roughly 10.5 game seconds after Appear. The last step may take leftTime_ below zero,
// but the loop ends before drawing it.
engine::Routine UIAdTimer::CountdownCo() {
    const float limit = Tables::Rules::Db().data.openReward2XLimitTime;
    leftTime_ = limit;
    ShowLeft(limit);
    co_await engine::wait::Seconds(kCountdownDelay);
    while (leftTime_ > 0) {
        ShowLeft(limit);
        co_await engine::wait::NextFrame();
        leftTime_ -= engine::Time::Delta();
    }
    state = State::end;
    Show(false);
    // Copied because the action may disable this component, which clears onTimeEnd while it is
    // running.
    const Action timeEnd = onTimeEnd;
    if (timeEnd) timeEnd();
}

}  // namespace UI
