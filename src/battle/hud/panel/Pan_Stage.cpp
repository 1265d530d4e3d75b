// The battle panel: its opening and closing around the stage, its buttons and the queries the stage,
// the waves and the tutorial ask of it.
#include "battle/hud/panel/Pan_Stage.h"

#include "battle/hud/hand/UIHandController.h"
#include "battle/hud/panel/StageParam.h"
#include "battle/hud/panel/UIManaController.h"
#include "battle/hud/pause/Pop_Pause.h"
#include "battle/hud/skillexp/UISkillExpController.h"
#include "battle/hud/wavectl/UIWaveController.h"
#include "battle/hud/wavectl/UIWaveStarter.h"
#include "battle/world/BattleTutorial.h"
#include "battle/world/GTimer.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/WaveController.h"
#include "data/rules/UnlockMan.h"
#include "data/save/GameCache.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Constant.h"
#include "data/tables/GlobalData.h"
#include "engine/ui/Canvas.h"
#include "foundation/Port.h"
#include "foundation/StringEx.h"
#include "ui/AndroidBack.h"
#include "ui/UICanvas.h"
#include "ui/dialog/DialogBox.h"

namespace UI {

namespace {

constexpr size_t kLogCapacity = 32;

using WaveReadyEvent = DevelopeCommon::Broadcaster<const Tables::Wave::Data*>;
using WaveClearEvent = DevelopeCommon::Broadcaster<>;

// An unset reference is ignored, so a layout may leave the object out.
void SetActive(const engine::Ref<engine::Object>& object, bool isOn) {
    if (engine::Object* each = object.Get()) each->SetActive(isOn);
}

// The game cache exists only while a save is open.
UserData::GameCache* CurrentCache() {
    return LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr;
}

// A null button is skipped, which lets OnAwake pass in whatever the lookup gave.
void Bind(engine::Button* button, Pan_Stage* panel, void (Pan_Stage::*handler)()) {
    if (button != nullptr) button->onClick.Add(engine::Delegate<void()>(panel, handler));
}

// Null in gives null out, so the result can go straight into Bind without a check in between.
engine::Button* ButtonOf(const engine::Object* object) {
    return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

Pan_Stage::Pan_Stage() {
    logString.reserve(kLogCapacity);
    logString2.reserve(kLogCapacity);
}

// The listeners are bound to the new panel, not copied from the template's.
Pan_Stage::Pan_Stage(const Pan_Stage& other)
    : UIObject(other),
      hand(other.hand),
      mana(other.mana),
      expBarCon(other.expBarCon),
      hudHolder(other.hudHolder),
      dragDivLineHolder(other.dragDivLineHolder),
      txtLog(other.txtLog),
      txtLogChapterAndStageAndDiff(other.txtLogChapterAndStageAndDiff),
      trfStarter(other.trfStarter),
      waveCounter(other.waveCounter),
      trfPause(other.trfPause),
      btnWaveStart(other.btnWaveStart),
      btnGameSpeed(other.btnGameSpeed),
      trfTrashCan(other.trfTrashCan),
      toggleTutorialSkip(other.toggleTutorialSkip),
      bottomArea(other.bottomArea),
      objTrash(other.objTrash),
      objCheat(other.objCheat),
      uiWaveCon(other.uiWaveCon),
      expBar(other.expBar) {
    // The log strings are not in the list above, so a copied panel has its own and reserves their
    // space again.
    logString.reserve(kLogCapacity);
    logString2.reserve(kLogCapacity);
}

// --- screen hooks ---

void Pan_Stage::OnAwake() {
    // The buttons are bound here and not in OnOpen, because Bind adds a handler without looking
    // for an earlier one, and repeated openings would make one press act several times.
    UIObject::OnAwake();
    Bind(ButtonOf(trfPause.Get()), this, &Pan_Stage::OnBtnPause);
    Bind(btnGameSpeed.Get(), this, &Pan_Stage::OnBtnSpeed);
    Bind(ButtonOf(objCheat.Get()), this, &Pan_Stage::OnBtnCheatPop);
    Bind(ButtonOf(bottomArea ? bottomArea->Owner() : nullptr), this, &Pan_Stage::OnClickEmptyArea);
    if (Toggler* skip = toggleTutorialSkip.Get()) {
        const std::vector<engine::Button*> buttons =
            skip->Owner()->GetComponentsInChildren<engine::Button>(true);
        // Only the first button found under the toggle gets the skip handler; a toggle without a
        // button is left unbound.
        if (!buttons.empty()) Bind(buttons.front(), this, &Pan_Stage::OnBtnSkip);
    }
    // A listener bound while the layout was built still points at the template's starter: the
    // start button is bound again to this panel's own.
    engine::Button* start = btnWaveStart.Get();
    const UIWaveController* waves = uiWaveCon.Get();
    UIWaveStarter* starter = waves != nullptr ? waves->starter.Get() : nullptr;
    // Both are required before anything is cleared: without a starter to bind, clearing would
    // leave the start button with no action.
    if (start != nullptr && starter != nullptr) {
        start->onClick.Clear();
        start->onClick.Add(engine::Delegate<void()>(starter, &UIWaveStarter::OnStartWave));
    }
}

void Pan_Stage::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    // Set before the steps below, because the mana counter and RefreshStage read the stage from
    // it.
    stage = StageParam::StageOf(openParam);
    SetActive(objCheat, GlobalData::HasCheat());
    if (UIWaveController* waves = uiWaveCon.Get()) waves->OnOpened(this);
    if (UISkillExpController* bar = expBarCon.Get()) bar->OnOpened(this);
    if (UIHandController* cards = hand.Get()) cards->Init();
    if (UIManaController* counter = mana.Get()) {
        StageWorld* world = stage.Get();
        // The counter is initialised even without a stage; it then gets null for its mana source.
        counter->Init(world != nullptr ? world->manaCon.Get() : nullptr);
    }
    RefreshStage();
    if (Toggler* skip = toggleTutorialSkip.Get()) {
        const UserData::GameCache* cache = CurrentCache();
        // Without an open save there is no cache, and the battle counts as not being a tutorial.
        skip->_toggle = cache != nullptr && cache->IsTutorialScene();
        skip->Apply();
    }
    // Read once: a trash unlocked during the battle shows from the next one.
    SetActive(objTrash, UnlockMan::In()->IsUnlock(UnlockKind::cardTrash));
    WaveReadyEvent::EnableListener(Constant::Event::WaveReady, onWaveReady);
    WaveClearEvent::EnableListener(Constant::Event::WaveClear, onWaveClear);
    // Pushed last here and removed first in OnClose, so the back key reaches the panel only while
    // its parts are set up.
    AndroidBack::Push(this, &Pan_Stage::OnBtnAndroidBack);
}

// Takes back what OnOpen set up. The back key and the wave events go first, so neither reaches a
// panel whose controllers are already finished; the base class closes last.
void Pan_Stage::OnClose() {
    AndroidBack::PopIf(this, &Pan_Stage::OnBtnAndroidBack);
    WaveReadyEvent::DisableListener(Constant::Event::WaveReady, onWaveReady);
    WaveClearEvent::DisableListener(Constant::Event::WaveClear, onWaveClear);
    if (UIWaveController* waves = uiWaveCon.Get()) waves->OnClosed();
    if (UISkillExpController* bar = expBarCon.Get()) bar->OnClosed();
    if (UIHandController* cards = hand.Get()) cards->Fin();
    if (UIManaController* counter = mana.Get()) counter->Fin();
    UIObject::OnClose();
}

// --- buttons and events ---

void Pan_Stage::OpenPause() {
    Pop_Pause::Open(stage.Get());
}

void Pan_Stage::OnBtnPause() {
    OpenPause();
}

void Pan_Stage::OnBtnAndroidBack() {
    const StageMan* stageMan = StageMan::In();
    // The back key opens the pause only during play. OnBtnPause has no such check; the reach of
    // its button is governed by TogglePauseButton.
    if (stageMan == nullptr || !stageMan->IsPlaying()) return;
    OpenPause();
}

void Pan_Stage::OnBtnSpeed() {
    GTimer::In()->SpeedUp();
}

void Pan_Stage::OnBtnSkip() {
    // The dialog may outlive the panel, so the answer goes through a Ref and does nothing once the
    // panel is gone.
    engine::Ref<Pan_Stage> self(this);
    DialogBox::SetYesOrNo(
        "", StringEx::ToLang(kSkipMessage), "",
        [self] {
            Pan_Stage* panel = self.Get();
            if (panel == nullptr) return;
            // Looked up when the player answers, not when the question opens; without a cache the
            // stage id passed on is empty.
            const UserData::GameCache* cache = CurrentCache();
            Port<BattleTutorial>::In().SkipTutorial(cache != nullptr ? cache->stageId : std::string());
            // The skip is reported first, then the battle ends as a win. Without a stage just the
            // report is made.
            if (StageWorld* world = panel->stage.Get()) world->GameOver(StageBase::WinState::Win);
        },
        nullptr)
        ->Open();
}

void Pan_Stage::OnClickEmptyArea() {
    const StageMan* stageMan = StageMan::In();
    // Taps on the empty area count only during play; before or after it they are dropped here.
    if (stageMan == nullptr || !stageMan->IsPlaying()) return;
    Logic_Stage::In()->InputEmptySpace();
}

void Pan_Stage::OnBtnCheatPop() {
    // The button sits on objCheat, which OnOpen shows only when GlobalData::HasCheat() is true.
    UIObject::OpenWith<UIObject>(UIID::Pop_Cheat, nullptr);
}

void Pan_Stage::OnWaveReady(const Tables::Wave::Data* /*row*/) {
    // The pause button appears when a wave is ready and goes away when it is cleared; the wave's
    // row plays no part in it.
    TogglePauseButton(true);
}

void Pan_Stage::OnWaveClear() {
    TogglePauseButton(false);
}

void Pan_Stage::TogglePauseButton(bool isOn) {
    // The button is hidden by a scale of 0 on all three axes and brought back by 1, so its object
    // stays active throughout.
    if (engine::Object* pause = trfPause.Get()) pause->Tf().SetLocalScale(glm::vec3(isOn ? 1.0f : 0.0f));
}

// --- queries ---

engine::Transform* Pan_Stage::GetExpBarTrf() {
    // The presence of the controller decides, not that of its holder: expBar is used only when
    // there is no controller.
    if (const UISkillExpController* bar = expBarCon.Get()) return TfOf(bar->holder);
    return TfOf(expBar);
}

Card* Pan_Stage::GetHandCard(int32_t index) {
    UIHandController* cards = hand.Get();
    // Null means either no hand or an empty slot. The index is not checked here, and one outside
    // the row throws in the hand controller.
    return cards != nullptr ? cards->GetHandCard(index) : nullptr;
}

std::vector<Card*> Pan_Stage::GetHandCards() {
    UIHandController* cards = hand.Get();
    // Without a hand the list is empty; with one it has an entry per slot, some of which may be
    // null.
    return cards != nullptr ? cards->GetHandCards() : std::vector<Card*>{};
}

engine::Transform* Pan_Stage::GetCardTrasnform(int32_t index) {
    UIHandController* cards = hand.Get();
    // This is the slot's transform, so it is there even while no card lies in the slot.
    return cards != nullptr ? cards->GetCardTransform(index) : nullptr;
}

// --- debug labels ---

void Pan_Stage::RefreshStage() {
    UIText* label = txtLogChapterAndStageAndDiff.Get();
    const StageWorld* world = stage.Get();
    const WaveController* waves = world != nullptr ? world->wave.Get() : nullptr;
    // The label keeps its last text when there is no stage or no wave controller to read from.
    if (label == nullptr || waves == nullptr) return;
    label->SetFormat(kChapterAndStageFormat, waves->curChapterNo(), waves->curStageNo());
}

void Pan_Stage::RefreshLog() {
    UIText* label = txtLog.Get();
    StageWorld* world = stage.Get();
    // The unit counts need only the stage. Without a wave controller the two wave figures are
    // written as 0.
    if (label != nullptr && world != nullptr) {
        const WaveController* waves = world->wave.Get();
        label->SetFormat(kLogFormat, world->cUnit.GetLeftAliveUnit(Unit::Kind::monster),
                         world->cUnit.GetLeftAliveUnit(Unit::Kind::treasure),
                         waves != nullptr ? waves->curWaveGenMonsterCount : 0,
                         waves != nullptr ? waves->leftMonsterCountBeGenerate : 0);
    }
    // Runs even if the log label is missing, because the chapter label checks its own needs.
    RefreshStage();
}

}  // namespace UI
