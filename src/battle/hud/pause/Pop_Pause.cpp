// UI::Pop_Pause: pausing, resuming and giving up.
#include "battle/hud/pause/Pop_Pause.h"

#include "battle/world/GTimer.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/WaveController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "ui/AndroidBack.h"
#include "ui/UICanvas.h"
#include "ui/dialog/DialogBox.h"
#include "ui/text/UIText.h"

namespace UI {

// Freezes the battle while the popup is open and gives it up on request. Open wraps the stage in a
// Param, OnOpen saves the timer's mode and sets x0, and OnClose puts the saved mode back, so the
// resume button and Android back need nothing but Close. Giving up takes a detour through a Yes/No
// dialog, whose callbacks reach the popup through a Ref.
Pop_Pause::Pop_Pause(const Pop_Pause& other)
    : UIObject(other),
      txtChpater(other.txtChpater),
      txtStage(other.txtStage),
      btnResume(other.btnResume),
      btnGiveUp(other.btnGiveUp) {}

Pop_Pause* Pop_Pause::Open(StageWorld* stage) {
    auto param = std::make_shared<Param>();
    param->stageWorld = stage;
    return UIObject::OpenWith<Pop_Pause>(UIID::Pop_Pause, param);
}

void Pop_Pause::OnAwake() {
    if (engine::Button* resume = btnResume.Get())
        resume->onClick.Add(engine::Delegate<void()>(this, &Pop_Pause::OnBtnResume));
    if (engine::Button* giveUp = btnGiveUp.Get())
        giveUp->onClick.Add(engine::Delegate<void()>(this, &Pop_Pause::OnBtnGiveUp));
}

void Pop_Pause::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    isOpenedDialogBox = false;
    // A null or foreign parameter ends up as a null stage: the battle is still paused, but the two
    // texts are left untouched.
    const auto* p = dynamic_cast<const Param*>(openParam.get());
    stageWorld = p != nullptr ? p->stageWorld.Get() : nullptr;
    GTimer* timer = GTimer::In();
    // Read before x0 is written; the other way round OnClose would restore x0 and leave the battle
    // frozen.
    mode = timer->GetMode();
    timer->SetMode(SpeedMode::x0);

    const WaveController* waves = stageWorld ? stageWorld->wave.Get() : nullptr;
    if (waves != nullptr) {
        if (txtChpater) txtChpater->SetFormat("{0} {1}", StringEx::ToLang("common21"), waves->curChapterNo());
        if (txtStage) txtStage->SetFormat("{0} {1}", StringEx::ToLang("common22"), waves->curStageNo());
    } else {
        LogEx::W(Log::UI, "Pop_Pause: opened without a chapter stage");
    }
    AndroidBack::Push(this, &Pop_Pause::OnAndroidBack);
}

void Pop_Pause::OnClose() {
    AndroidBack::PopIf(this, &Pop_Pause::OnAndroidBack);
    GTimer::In()->SetMode(mode);
    UIObject::OnClose();
}

void Pop_Pause::OnBtnGiveUp() {
    if (isOpenedDialogBox) return;
    // The dialog's callbacks can run after this popup is gone, so they capture a Ref and test it
    // instead of capturing this.
    engine::Ref<Pop_Pause> self(this);
    DialogBox* box = DialogBox::SetYesOrNo(
                         "", StringEx::ToLang(kGiveUpMsg), "",
                         [self] {
                             if (Pop_Pause* pause = self.Get()) pause->GiveUp();
                         },
                         nullptr)
                         ->Open();
    if (box == nullptr) return;  // nothing to wait for
    // Set after the null check, since the callback that clears it hangs on the box; without a box
    // the give-up button would stay blocked.
    isOpenedDialogBox = true;
    box->onCloseOnce.Add([self] {
        if (Pop_Pause* pause = self.Get()) pause->isOpenedDialogBox = false;
    });
}

void Pop_Pause::GiveUp() {
    // The pause closes first: the stage's end keeps the speed it finds as the player's speed for
    // the next battle, and that must not be the pause's x0.
    StageBase* stage = StageMan::HasInstance() ? StageMan::In()->stage.Get() : nullptr;
    // Looked up before Close and tested again after it, because closing runs other code in
    // between.
    engine::Ref<StageBase> kept(stage);
    Close();
    if (StageBase* current = kept.Get()) {
        current->GameOver(StageBase::WinState::GiveUp);
    } else {
        LogEx::E(Log::Stage, "Pop_Pause: no stage to give up");
    }
}

}  // namespace UI
