// UI::UIWaveStarter: the start offer, the speed button's visibility and the card-drag handling.
#include "battle/hud/wavectl/UIWaveStarter.h"

#include <utility>

#include "battle/world/StageMan.h"
#include "data/rules/UnlockMan.h"
#include "data/tables/AutoSettings.h"
#include "data/tables/Constant.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace UI {

namespace {
using DevelopeCommon::Broadcaster;
using DevelopeCommon::TypeOfMessage;
using Events = Constant::Event;
}  // namespace

void UIWaveStarter::OnOpen(std::function<void()> startWave) {
    onStartWave = std::move(startWave);
    ToggleStartBtn(false);
    ToggleSpdButton(false);
    if (!listening_) {
        Broadcaster<>::EnableListener(Events::SetStageStartButton, onStageStart_);
        Broadcaster<Logic_CardController::StateChange>::EnableListener(Events::CardControlState, onDrag_);
        listening_ = true;
    }
}

void UIWaveStarter::OnClose() {
    onStartWave = nullptr;
    if (listening_) {
        Broadcaster<>::DisableListener(Events::SetStageStartButton, onStageStart_);
        Broadcaster<Logic_CardController::StateChange>::DisableListener(Events::CardControlState, onDrag_);
        listening_ = false;
    }
}

void UIWaveStarter::OnStageStartBtnReady() {
    PlayStartButtonAnim(true);
    if (AutoSettings::InOrDefault().WaveAutoStart)
        Broadcaster<>::SendEvent(Events::WaveStart, TypeOfMessage::dontRequireReceiver);
}

void UIWaveStarter::PlayStartButtonAnim(bool isOn) {
    if (isOn) {
        isWaitStartBtnPush = true;
        ToggleStartBtn(true);
        SetTrigger(State::Appear);
    } else {
        SetTrigger(State::Disappear);
        // The disappearing clip hides the button; without one to play it goes at once.
        const engine::Animator* animator = animStartBtn.Get();
        if (animator == nullptr || !animator->Controller()) ToggleStartBtn(false);
    }
    ToggleSpdButton(!isOn);
}

void UIWaveStarter::ToggleSpdButton(bool isOn) {
    Toggler* toggler = spdBtnToggler.Get();
    if (toggler == nullptr) return;
    UnlockMan* unlocks = UnlockMan::In();
    // Applied every time: the button's object may have been shown by its layout meanwhile.
    toggler->_toggle = isOn && unlocks != nullptr && unlocks->IsUnlock(UnlockKind::gameSpeed);
    toggler->Apply();
}

void UIWaveStarter::OnStartWave() {
    StageMan* stageMan = StageMan::In();
    if (stageMan == nullptr || !stageMan->IsPlaying()) return;
    const std::function<void()> start = onStartWave;  // the start may close and reopen the controls
    if (start) start();
}

void UIWaveStarter::OnDragStateChanged(Logic_CardController::StateChange change) {
    if (change.second == CardControlState::selected) {
        ToggleSpdButton(false);
        if (isWaitStartBtnPush) ToggleStartBtn(false);
        return;
    }
    if (isWaitStartBtnPush) {
        ToggleStartBtn(true);
        ToggleSpdButton(false);
    } else {
        ToggleSpdButton(true);
    }
}

void UIWaveStarter::OnStartedWave() {
    isWaitStartBtnPush = false;
    PlayStartButtonAnim(false);
}

void UIWaveStarter::ToggleStartBtn(bool isOn) {
    if (engine::Object* button = objStartBtn.Get()) button->SetActive(isOn);
}

void UIWaveStarter::SetTrigger(State state) {
    engine::Animator* animator = animStartBtn.Get();
    if (animator == nullptr) return;
    // A trigger no transition has used yet would fire after the other one.
    animator->ResetTrigger(engine::ToString(state == State::Appear ? State::Disappear : State::Appear));
    animator->SetTrigger(engine::ToString(state));
}

}  // namespace UI
