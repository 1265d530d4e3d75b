// UI::UIADButton and UI::UIAdTimer: the rewarded-ad offers. The button pays its action for one
// watched ad (with an optional ticket count in its guide); the timer does the same under a game-time
// countdown and gives up when it runs out.
#pragma once

#include <string>

#include "data/rules/Contents.h"
#include "data/rules/eResult.h"
#include "data/save/TicketKind.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace UI {

class Toggler;
class UIText;

class UIADButton : public engine::Component {
public:
    using Action = engine::Delegate<void()>;

    bool AppearOnStart = false;
    engine::Ref<Toggler> toggle;  // shows and hides the offer
    engine::Ref<engine::Button> btn;  // its taps ask for the ad
    engine::Ref<UIText> txtGuide;
    std::string guideLang = "common05";
    Action onShowAd;
    Contents contents = Contents::Shop;
    UserData::TicketKind ticketKind = UserData::TicketKind::NONE;

    // Shows the offer for onShowAd; an empty buttonGuide uses the text of guideLang.
    void Appear(Action showAd, Contents adContents, std::string_view buttonGuide = {});
    void Hide();
    bool IsShown() const;
    void OnBtnShowAd();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdResult(eResult result);
};

class UIAdTimer : public engine::Component {
public:
    using Action = engine::Delegate<void()>;
    enum class State { ready = 0, end = 1 };
    static constexpr float kCountdownDelay = 0.5f;  // game seconds before the countdown moves
    static constexpr const char* kSound = "10060";

    engine::Ref<UIText> txtLeftTime;
    engine::Ref<Toggler> toggle;
    engine::Ref<engine::Image> imgLeftTime;
    engine::Ref<engine::Button> btn;
    engine::Ref<UIText> txtGuide;
    std::string guideLang = "common35";
    Action onShowAd;
    Action onTimeEnd;
    State state = State::ready;
    Contents contents = Contents::Shop;

    void Appear(Action showAd, Contents adContents, Action timeEnd);
    void OnBtnShowAd();
    bool IsShown() const;
    bool IsCounting() const { return countdown_.IsRunning(); }
    float LeftTime() const { return leftTime_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool isOn);
    void StopCountdown();
    void ShowLeft(float limit);
    void OnAdResult(eResult result);
    engine::Routine CountdownCo();

    engine::Routine countdown_;
    float leftTime_ = 0;
};

// "{0}{1}" of the whole seconds left, rounded down, and the text of "2050".
std::string AdLeftTimeText(float seconds);

}  // namespace UI
