// UI::Pop_StageResult: the result record, the popup's opening, its lucky-box check and its close.
#include "battle/hud/Pop_StageResult.h"

#include <algorithm>

#include "app/sound/SoundMan.h"
#include "battle/hud/result/UIResultOpenAnimationController.h"
#include "battle/hud/result/UIResultRewardController.h"
#include "battle/world/StageWorld.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/save/AssetKind.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/AutoSettings.h"
#include "data/tables/GameConfig.h"
#include "data/tables/Rules.h"
#include "data/tables/Stage.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "foundation/LogEx.h"
#include "foundation/Rands.h"
#include "foundation/StringEx.h"
#include "ui/AndroidBack.h"
#include "ui/LuckyBoxOpening.h"
#include "ui/UICanvas.h"

namespace UI {

namespace {

// Sets the toggler and applies it in one step. A layout without that toggler is accepted and left
// alone.
void Show(ActiveToggler* toggler, bool isOn) {
    if (toggler == nullptr) return;
    toggler->SetToggle(isOn);
    toggler->Apply();  // also when the stored state was already that one
}

}  // namespace

// --- the record ---

std::shared_ptr<Pop_StageResult::Data> Pop_StageResult::Data::New() {
    return UIObject::NewParam<Data>();
}

// Resets every field, so a record used again carries no stage, score or gains over from an earlier
// battle.
void Pop_StageResult::Data::Clear() {
    stage = nullptr;
    isWin = false;
    stageId.clear();
    chapterId.clear();
    chapterNo = stageNo = curWave = maxWave = starCount = 0;
    assets = DicInt();
}

// At wave 8 of 10 a win gives 8 / 10 = 0.8 and a loss 7 / 10 = 0.7. The clamp turns a loss at wave
// 0, which would come to -1, into 0.
float Pop_StageResult::Data::GetProgress() const {
    if (maxWave <= 0) return 0.0f;  // a stage without waves has nothing to fill
    const int32_t cleared = curWave + (isWin ? 1 : 0) - 1;
    return std::clamp(static_cast<float>(cleared) / static_cast<float>(maxWave), 0.0f, 1.0f);
}

// At wave 8 this is 8 after a win and 7 after a loss, the same count GetProgress divides by
// maxWave, but without its clamp.
int32_t Pop_StageResult::Data::GetReachWave() const {
    return isWin ? curWave : curWave - 1;
}

UIObject* Pop_StageResult::Data::Open() {
    // The popup keeps the record through a shared pointer. A record that no shared pointer owns,
    // such as a local variable, is copied first, and later changes to the original then do not
    // reach the popup.
    std::shared_ptr<Data> self = weak_from_this().lock();
    if (!self) self = std::make_shared<Data>(*this);
    UIObject* opened = UIObject::OpenWith<UIObject>(UIID::Pop_StageResult, self);
    if (opened == nullptr)
        LogEx::W(Log::Stage,
                 "Pop_StageResult: the result screen did not open (no game canvas or no screen template)");
    return opened;
}

// --- the popup ---

Pop_StageResult::Pop_StageResult(const Pop_StageResult& other)
    : UIObject(other),
      txtResult(other.txtResult),
      txtWave(other.txtWave),
      rewardCon(other.rewardCon),
      animCon(other.animCon),
      starToggler(other.starToggler),
      btnToggler(other.btnToggler),
      objLoseTip(other.objLoseTip),
      btnCloses(other.btnCloses),
      btnRestart(other.btnRestart),
      btnStatistics(other.btnStatistics) {}

// The buttons are bound here and not in OnOpen, where each further opening would add another
// handler to the same button. Buttons the layout lacks are skipped.
void Pop_StageResult::OnCreate() {
    UIObject::OnCreate();
    for (const engine::Ref<engine::Button>& button : btnCloses) {
        if (engine::Button* live = button.Get())
            live->onClick.Add(engine::Delegate<void()>(this, &Pop_StageResult::OnBtnClose));
    }
    if (engine::Button* live = btnRestart.Get())
        live->onClick.Add(engine::Delegate<void()>(this, &Pop_StageResult::OnBtnRestart));
    if (engine::Button* live = btnStatistics.Get())
        live->onClick.Add(engine::Delegate<void()>(this, &Pop_StageResult::OnBtnStatistics));
}

// Takes the record, then starts the back key handling, the animation, the sound and the texts, all
// of which depend on it. A parameter of another type fails the cast and is treated like a missing
// one.
void Pop_StageResult::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    data = std::dynamic_pointer_cast<Data>(openParam);
    if (!data) {
        // Nothing to show: closed at once, so the stage waiting for it finishes.
        LogEx::E(Log::UI, "Pop_StageResult: opened without a stage result");
        CloseDelay(0.0f);
        return;
    }
    // Must be cleared for each opening: a value left from the last one would let the back key
    // close the popup before the lucky box check is over.
    buttonsShown_ = false;
    AndroidBack::Push(this, &Pop_StageResult::OnAndroidBack);
    if (UIResultOpenAnimationController* anim = animCon.Get()) {
        anim->OnOpened();
        anim->Play(*data);
    }
    if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(data->isWin ? SFX_WIN : SFX_LOSE, 0, false);
    Refresh(openParam);
}

// Fills the widgets from the record, then takes one of two ways to the close buttons: at once in
// the tutorial, or through LuckBoxCheckCo, which shows them when it ends.
void Pop_StageResult::Refresh(const UIParamPtr& param) {
    if (!data) return;
    if (engine::Text* text = txtResult.Get()) {
        text->SetText(engine::Format("{0}-{1} {2}", data->chapterNo, data->stageNo,
                                     StringEx::ToLang(data->isWin ? "pop_stage_result01" : "pop_stage_result02")));
    }
    if (engine::Text* text = txtWave.Get()) text->SetText(engine::Format("{0} / {1}", data->curWave, data->maxWave));
    if (UIResultRewardController* rewards = rewardCon.Get()) rewards->RefreshUI(param);
    if (engine::Object* tip = objLoseTip.Get()) tip->SetActive(!data->isWin);

    // The cache is asked for only when a save is open; without one the result is handled as
    // outside the tutorial.
    const UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr;
    if (cache != nullptr && cache->IsTutorialScene()) {
        // The tutorial returns before the lucky box check is started, so it offers no box, and its
        // star row is hidden.
        ShowCloseButton(true);
        Show(starToggler.Get(), false);
        return;
    }
    // No close button until the lucky box had its chance.
    if (ActiveToggler* buttons = btnToggler.Get()) buttons->SetToggleAll(false);
    // A second refresh while a check is still waiting would otherwise leave two running, each with
    // its own roll and its own box.
    if (luckyboxCheckCo) StopRoutine(luckyboxCheckCo);
    luckyboxCheckCo = StartRoutine(LuckBoxCheckCo());
    Show(starToggler.Get(), true);
}

// A win takes the win set whatever isTuto says; the flag matters only after a loss. Without a
// button toggler buttonsShown_ stays false, and OnAndroidBack keeps ignoring the key.
void Pop_StageResult::ShowCloseButton(bool isTuto) {
    ActiveToggler* buttons = btnToggler.Get();
    if (buttons == nullptr || !data) return;
    const int set = data->isWin ? kWinButtons : (isTuto ? kTutorialLoseButtons : kLoseButtons);
    buttons->SetToggleEx(set, true);
    buttons->Apply();
    buttonsShown_ = true;
}

void Pop_StageResult::OnAndroidBack() {
    if (buttonsShown_) Close();
}

// The roll comes last, so no random number is drawn when a switch or the outcome already rules the
// box out. Each call rolls anew and may answer differently for the same result, so ask once per
// check and keep the answer.
bool Pop_StageResult::HasLuckyBox() const {
    if (AutoSettings::InOrDefault().AutoBuilder || GameConfig::InOrDefault().skipLuckyBox) return false;
    if (!data || !data->isWin || data->starCount < 1) return false;
    return Rands::Percent(Tables::Rules::Db().data.luckyBoxPopRate);
}

// Reads the stage from the save's cache, not from the record. With no save open or no table row
// for the stage it falls back to normal.
std::string Pop_StageResult::StageDiffName() {
    const UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr;
    const Tables::Stage::Data* row = cache != nullptr ? Tables::Stage::Get(cache->stageId) : nullptr;
    return engine::ToString(row != nullptr ? row->stageDiff : StageDiffKind::normal);
}

// Holds the close buttons back until the box is done. Without a box there is no wait, and the
// buttons follow directly.
engine::Routine Pop_StageResult::LuckBoxCheckCo() {
    if (HasLuckyBox()) {
        co_await engine::wait::Seconds(kLuckyBoxDelay);
        const engine::Ref<UIObject> box = OpenLuckyBox(StageDiffName());
        // A box that did not open leaves the reference empty, which also ends the wait; otherwise
        // the player would be left without close buttons.
        engine::wait::Until closed([box] { return !box || box->isClosed; });
        co_await closed;
    }
    // The check is over, so the handle is emptied and neither OnClose nor a later Refresh tries to
    // stop it.
    luckyboxCheckCo = engine::Routine();
    ShowCloseButton(false);
}

UIObject* Pop_StageResult::OpenLuckyBox(const std::string& boxKind) {
    // The full qualification is needed: inside this method the plain name finds the member itself,
    // which would call itself without end.
    return ::UI::OpenLuckyBox(boxKind);
}

// With AutoStageExit the popup closes as soon as it has opened, without waiting for the close
// buttons; OnClose then stops a lucky box check still under way.
void Pop_StageResult::OnOpenComplete() {
    UIObject::OnOpenComplete();
    if (AutoSettings::InOrDefault().AutoStageExit) Close();
}

void Pop_StageResult::OnBtnRestart() {
    if (data) {
        // The flag is set before Close, so whatever runs on closing already finds it. The stage
        // may be gone by now, and then the popup just closes.
        if (StageWorld* stage = data->stage.Get()) stage->isRestart = true;
    }
    Close();
}

// Undoes what OnOpen and Refresh started, stores the key count, saves, and leaves the base class's
// close for last. It also has to cope with a null record, since OnOpen closes the popup when it
// got none.
void Pop_StageResult::OnClose() {
    AndroidBack::PopIf(this, &Pop_StageResult::OnAndroidBack);
    if (UIResultOpenAnimationController* anim = animCon.Get()) anim->OnClosed();
    if (luckyboxCheckCo) StopRoutine(luckyboxCheckCo);
    luckyboxCheckCo = engine::Routine();
    if (data) {
        const StageWorld* stage = data->stage.Get();
        // The live stage's own count is preferred; the record's "key" entry stands in when the
        // stage is gone.
        RuntimeCacheMan::In()->stageKeyGetCount =
            stage != nullptr ? stage->data.getKey : data->assets.Get(engine::ToString(UserData::AssetKind::key));
    }
    if (LocalData::HasInstance()) {
        UserDataMan::data().SaveAll();
    } else {
        LogEx::E(Log::UI, "Pop_StageResult: no save is open: the result is not written");
    }
    UIObject::OnClose();
}

// Adds the amounts on every call and does not mark them as paid, so a second call adds them again.
void Pop_StageResult::AssetToUserData() const {
    if (!data) return;
    for (const auto& [assetId, amount] : data->assets)
        UserDataMan::AddAsset(assetId, amount);
}

// Entries with an amount of zero do not count, so a record that lists assets but gained none has
// no reward.
bool Pop_StageResult::HasReward() const {
    if (!data) return false;
    for (const auto& [assetId, amount] : data->assets) {
        if (amount > 0) return true;
    }
    return false;
}

}  // namespace UI
