// UI::Pan_Title: the boot's progress display and the choice of the first scene of play.
#include "app/boot/Pan_Title.h"

#include <cmath>

#include "app/run/RunPlan.h"
#include "app/scene/GameMan.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Stage.h"
#include "data/tables/Tutorial.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "ui/text/UIText.h"
#include "ui/toggle/Toggler.h"

namespace UI {

// Made before any opening, because TogglePlayDots does nothing while this is null.
void Pan_Title::OnAwake() {
    playDotSC = std::make_shared<SafeCoroutine>(this);
}

// Takes the boot sequence from the parameter and plays it, with progress going to OnUpdateProgress
// and the end to OnEndProgress. A missing parameter, or one of another type, casts to null; the
// panel then logs it and stays on the loading look.
void Pan_Title::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    const auto* param = dynamic_cast<const Param*>(openParam.get());
    _proc = param != nullptr ? param->proc.Get() : nullptr;
    if (SeqProc* sequence = _proc.Get()) {
        // The callbacks hold a Ref instead of a bare this, so a call that comes after the panel is
        // gone does nothing.
        engine::Ref<Pan_Title> self(this);
        sequence->Play(
            [self](SeqProc& proc) {
                if (Pan_Title* panel = self.Get()) panel->OnUpdateProgress(proc);
            },
            [self] {
                if (Pan_Title* panel = self.Get()) panel->OnEndProgress();
            });
    } else {
        LogEx::E(Log::UI, "the title panel was opened without a boot sequence: nothing runs");
    }
    SetState(State::loading);
}

void Pan_Title::OnClose() {
    TogglePlayDots(false);
    UIObject::OnClose();
}

// Switches look, dots and button together. Reaching complete also leads straight on to the choice
// of scene.
void Pan_Title::SetState(State state) {
    state_ = state;
    if (state == State::loading) {
        if (Toggler* look = toggler.Get()) look->SetToggle(false);
        TogglePlayDots(true);
        if (UIText* status = txtStatus.Get()) status->SetText(StringEx::ToLang(kStatusTextId));
        if (engine::Button* start = btnStart.Get()) start->SetInteractable(false);
    } else {
        if (Toggler* look = toggler.Get()) look->SetToggle(true);
        TogglePlayDots(false);
        if (engine::Button* start = btnStart.Get()) start->SetInteractable(true);
        OnStartGame();  // the change does not wait for a press
    }
}

// 0.456 shows as "45%". The small addition makes up for float error: a product of 69.99999 still
// shows as "70%".
void Pan_Title::OnUpdateProgress(SeqProc& proc) {
    const float progress = proc.progress();
    SetProgressVal(progress);
    // Cut, not rounded: 0% to 90% while the steps run, 100% only once the sequence has stopped.
    if (UIText* ratio = txtLoadingRatio.Get())
        ratio->SetText(std::to_string(static_cast<int32_t>(std::floor(progress * 100.0f + 1e-4f))) + "%");
}

void Pan_Title::OnEndProgress() {
    SetState(State::complete);
}

void Pan_Title::SetProgressVal(float value) {
    if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(value);
}

// A request to turn on also ends in the stop branch when the label is missing or the panel is
// inactive in the hierarchy.
void Pan_Title::TogglePlayDots(bool isOn) {
    if (!playDotSC) return;
    if (isOn && txtStatusDots && Owner()->ActiveInHierarchy()) {
        playDotSC->StartCoroutine(PlayDotText(txtStatusDots));
    } else {
        playDotSC->StopCoroutine();
    }
}

// Cycles through frames 0, 1, 2, 3 and back to 0 without end, so it runs until TogglePlayDots
// stops it. The Ref is taken by value, which keeps it valid across the waits.
engine::Routine Pan_Title::PlayDotText(engine::Ref<UIText> text) {
    static constexpr const char* kDots[] = {"", ".", "..", "..."};
    const engine::wait::Seconds step(kDotSeconds);
    for (size_t frame = 0;; frame = (frame + 1) % 4) {
        if (UIText* label = text.Get()) label->SetText(kDots[frame]);
        co_await step;
    }
}

// Title serves as the answer for "stay here": ChoosePlannedStage gives it after failing the plan.
void Pan_Title::OnStartGame() {
    const GameScene next = ChooseScene();
    if (next == GameScene::Title) return;  // the planned run ended before it began
    LogEx::L(Log::UI, "[Title] the boot has ended: on to {0}", engine::ToString(next));
    GameMan::ChangeScene(next);
}

// The run plan comes first: stage, then screen, then lobby. Without one of these, the save decides
// between tutorial and lobby.
GameScene Pan_Title::ChooseScene() {
    RunPlan& plan = RunPlan::Current();
    if (plan.PlaysStage()) return ChoosePlannedStage(plan);
    if (plan.ShowsScreen()) return GameScene::Lobby;  // the screen opens over the lobby
    if (plan.OpensLobby()) return GameScene::Lobby;   // even when the tutorial scene is due
    std::string tutorialStage;
    try {
        tutorialStage = Tables::Tutorial::GetTutorialSceneStage();
    } catch (const std::exception& e) {
        LogEx::E(Log::UI, "no tutorial stage in the tutorial table ({0}): on to the lobby", e.what());
        return GameScene::Lobby;
    }
    const LocalData& data = UserDataMan::data();
    const UserData::Stages* stages = data.stages();
    // Without stage records the check is skipped and the tutorial rows below decide.
    if (stages != nullptr && stages->EverPlayedBefore(tutorialStage)) return GameScene::Lobby;
    const UserData::PlayInfo* playInfo = data.playInfo();
    for (const auto& [id, row] : Tables::Tutorial::Db().data) {
        if (row.kind != Tables::Tutorial::Kind::stage || row.condi.target != tutorialStage) continue;
        // One unplayed row for this stage is enough; with no play info, the first matching row
        // counts as unplayed.
        if (playInfo == nullptr || !playInfo->IsPlayedTutorial(id)) return GameScene::Tutorial;
    }
    return GameScene::Lobby;
}

// Needs both a table row and an open save. If both are missing, the stage is the reason reported.
GameScene Pan_Title::ChoosePlannedStage(RunPlan& plan) {
    const Tables::Stage::Data* row = Tables::Stage::isLoaded() ? Tables::Stage::Get(plan.stageId) : nullptr;
    UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr;
    if (row == nullptr || cache == nullptr) {
        const std::string why = row == nullptr ? "no stage " + plan.stageId + " in the stage table" : "no save is open";
        LogEx::E(Log::UI, "[Title] the planned stage cannot be played: {0}", why);
        plan.Fail(why);
        return GameScene::Title;
    }
    // Set before the next line, which asks the same cache whether this is a tutorial scene.
    cache->SetStage(plan.stageId);
    return cache->IsTutorialScene() ? GameScene::Tutorial : GameScene::Game;
}

}  // namespace UI
