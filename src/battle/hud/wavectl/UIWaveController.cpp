// UI::UIWaveController: the gauge from the HUD pool, the counter, and the wave start.
#include "battle/hud/wavectl/UIWaveController.h"

#include "app/pools/PoolFactory.h"
#include "battle/hud/panel/Pan_Stage.h"
#include "battle/hud/wavectl/PanelStage.h"
#include "battle/world/StageWorld.h"
#include "battle/world/WaveController.h"
#include "data/tables/Constant.h"
#include "engine/text/Format.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"

namespace UI {

namespace {
using DevelopeCommon::Broadcaster;
using Events = Constant::Event;
}  // namespace

// Looked up through the panel on each call and not cached, so the result follows whatever root
// holds at that moment. Callers must accept null: without a stage the counter reads "0/0" and a
// start is only logged.
StageWorld* UIWaveController::Stage() const {
    return PanelStage(root.Get());
}

// The timer field is set only after the cast succeeds. On either early return it stays empty, the
// other methods then skip the gauge, and the next OnOpened tries again.
void UIWaveController::TakeTimer() {
    Pan_Stage* panel = root.Get();
    engine::Transform* hudHolder = panel != nullptr ? panel->GetHudHolder() : nullptr;
    HUD* element = PoolFactory::GenerateHUD<HUD>(UIWaveTimer::TEMPLATE,
                                                 hudHolder != nullptr ? &hudHolder->Owner() : nullptr);
    if (element == nullptr) return;  // logged by the pool
    auto* taken = dynamic_cast<UIWaveTimer*>(element);
    if (taken == nullptr) {
        LogEx::E(Log::UI, "UIWaveController: the template {0} is no wave timer", UIWaveTimer::TEMPLATE);
        // The element has already left the pool by now, so it is given back before the reference
        // to it is lost.
        element->Recycle();
        return;
    }
    timer = taken;
    StageWorld* stage = Stage();
    engine::Object* follow = stage != nullptr ? stage->waveTimerHolder.Get() : nullptr;
    if (follow == nullptr) LogEx::W(Log::UI, "UIWaveController: no wave-timer holder to follow");
    taken->Activate(follow != nullptr ? &follow->Tf() : nullptr);
}

void UIWaveController::OnOpened(Pan_Stage* panel) {
    root = panel;
    if (!timer) TakeTimer();
    // The gauge is pooled and may outlive the controls: its callback holds them by reference.
    const engine::Ref<UIWaveController> self(this);
    // The gauge and the button share this one callback, so a countdown that runs out and a press
    // of the button end in the same StartWave.
    auto start = [self] {
        if (UIWaveController* controls = self.Get()) controls->StartWave();
    };
    if (UIWaveTimer* gauge = timer.Get()) gauge->OnOpen(start);
    if (UIWaveStarter* button = starter.Get()) button->OnOpen(start);
    RefreshWaveNo();
    // A second open without a close between them must not register the same listeners twice.
    if (!listening_) {
        Broadcaster<const Tables::Wave::Data*>::EnableListener(Events::WaveReady, onWaveReady_);
        Broadcaster<>::EnableListener(Events::WaveStart, onWaveStart_);
        listening_ = true;
    }
}

void UIWaveController::OnClosed() {
    if (UIWaveTimer* gauge = timer.Get()) {
        // Closed before it is recycled, so the countdown has stopped and the callback is gone by
        // the time the pool has the gauge back.
        gauge->OnClose();
        gauge->Recycle();
    }
    timer = nullptr;
    if (UIWaveStarter* button = starter.Get()) button->OnClose();
    StopListening();
}

void UIWaveController::OnDestroy() {
    if (UIWaveTimer* gauge = timer.Get()) gauge->OnClose();
    timer = nullptr;
    StopListening();
}

void UIWaveController::StopListening() {
    // OnDestroy may follow OnClosed; the flag turns the second call into a no-op.
    if (!listening_) return;
    Broadcaster<const Tables::Wave::Data*>::DisableListener(Events::WaveReady, onWaveReady_);
    Broadcaster<>::DisableListener(Events::WaveStart, onWaveStart_);
    listening_ = false;
}

void UIWaveController::RefreshWaveNo() {
    StageWorld* stage = Stage();
    const WaveController* waves = stage != nullptr ? stage->wave.Get() : nullptr;
    // With curWave 3 and maxWave() 10 the text is "3/10".
    waveNoStr = engine::Format("{0}/{1}", waves != nullptr ? waves->curWave : 0,
                               waves != nullptr ? waves->maxWave() : 0);
    if (engine::Text* text = txtWavNo.Get()) text->SetText(waveNoStr);
}

void UIWaveController::OnWaveReady(const Tables::Wave::Data* row) {
    RefreshWaveNo();
    if (UIWaveTimer* gauge = timer.Get()) gauge->OnWaveReady(row);
    if (UIWaveStarter* button = starter.Get()) button->PlayStartButtonAnim(true);
}

// Reached from the button, from the end of the countdown and from the WaveStart event. The offer
// and the countdown are ended before the stage is checked, so they go away even when there are no
// waves to start.
void UIWaveController::StartWave() {
    if (UIWaveStarter* button = starter.Get()) {
        // PlayStartButtonAnim(false) leaves this flag alone. Left true, it would make the starter
        // show the button again as soon as a selected card is released.
        button->isWaitStartBtnPush = false;
        button->PlayStartButtonAnim(false);
    }
    UIWaveTimer* gauge = timer.Get();
    const float leftTime = gauge != nullptr ? gauge->StopTimer() : 0.0f;
    StageWorld* stage = Stage();
    WaveController* waves = stage != nullptr ? stage->wave.Get() : nullptr;
    if (waves == nullptr) {
        LogEx::E(Log::UI, "UIWaveController: no stage waves to start");
        return;
    }
    waves->StartWave(leftTime);
}

}  // namespace UI
