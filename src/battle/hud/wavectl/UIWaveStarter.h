// UI::UIWaveStarter: the wave-start button of the battle panel and its place-sharing with the
// game-speed button: while the start is offered the speed button is hidden, and a selected card
// hides both.
#pragma once

#include <cstdint>
#include <functional>

#include "battle/world/Logic_CardController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/animator/Animator.h"
#include "engine/text/EnumNames.h"
#include "foundation/DevelopeCommon/BroadcasterInner.h"
#include "ui/toggle/Toggler.h"

namespace UI {

class UIWaveStarter : public engine::Component {
public:
    // The start button's animator triggers.
    enum class State : int32_t { Appear = 0, Disappear = 1 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, Appear, Disappear)

    engine::Ref<engine::Object> objStartBtn;
    engine::Ref<Toggler> spdBtnToggler;  // shows or hides the game-speed button
    engine::Ref<engine::Animator> animStartBtn;
    std::function<void()> onStartWave;
    bool isWaitStartBtnPush = false;  // the start is offered

    UIWaveStarter() = default;
    // A copy (a template instantiated) keeps the layout only.
    UIWaveStarter(const UIWaveStarter& other)
        : engine::Component(other),
          objStartBtn(other.objStartBtn),
          spdBtnToggler(other.spdBtnToggler),
          animStartBtn(other.animStartBtn) {}

    // Keeps the callback, hides the start and speed buttons, listens to "StageStart" and
    // "CardDragStateChange".
    void OnOpen(std::function<void()> startWave);
    // Drops the callback and stops listening.
    void OnClose();
    // The stage has started: the first wave's start is offered (and sent at once under the
    // developer's wave auto-start).
    void OnStageStartBtnReady();
    // Offers (true) or withdraws the start; the speed button takes the opposite.
    void PlayStartButtonAnim(bool isOn);
    // Shown exactly when asked and the game speed is unlocked.
    void ToggleSpdButton(bool isOn);
    // The start button: runs the callback while the stage plays.
    void OnStartWave();
    void OnDragStateChanged(Logic_CardController::StateChange change);
    void OnWaveReady() { PlayStartButtonAnim(true); }
    void OnStartedWave();
    void ToggleStartBtn(bool isOn);

    void OnDestroy() override { OnClose(); }

private:
    void SetTrigger(State state);

    DevelopeCommon::Call<> onStageStart_{this, &UIWaveStarter::OnStageStartBtnReady};
    DevelopeCommon::Call<Logic_CardController::StateChange> onDrag_{this, &UIWaveStarter::OnDragStateChanged};
    bool listening_ = false;
};

}  // namespace UI
