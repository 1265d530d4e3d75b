// UI::Pan_Title: the title panel. It runs the boot sequence it is opened with, shows its progress
// as a bar, a whole percentage and an animated status line, and changes to the first scene of play
// once the sequence has ended.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/text/EnumNames.h"
#include "foundation/SafeCoroutine.h"
#include "foundation/SeqProc.h"
#include "ui/UIObject.h"
#include "ui/UIParam.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

class RunPlan;

namespace UI {

class Toggler;
class UIText;

class Pan_Title : public UIObject {
public:
    enum class State : int32_t { loading = 0, complete = 1 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, loading, complete)

    // The open parameter: the boot sequence to run.
    class Param : public UIParam {
    public:
        explicit Param(SeqProc* proc) : proc(proc) {}
        engine::Ref<SeqProc> proc;
    };

    // The text id of the status line.
    static constexpr const char* kStatusTextId = "100";
    // Seconds of game time between two frames of the dot animation.
    static constexpr float kDotSeconds = 0.3f;

    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<UIText> txtLoadingRatio;
    engine::Ref<UIText> txtStatus;
    engine::Ref<UIText> txtStatusDots;
    engine::Ref<Toggler> toggler;
    engine::Ref<engine::Button> btnStart;

    State state() const { return state_; }
    SeqProc* proc() const { return _proc.Get(); }

    void OnAwake() override;
    // Keeps a sequence parameter (anything else counts as none) and plays it.
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;
    void SetState(State state);
    void OnUpdateProgress(SeqProc& proc);
    void OnEndProgress();
    void SetProgressVal(float value);
    void TogglePlayDots(bool isOn);
    engine::Routine PlayDotText(engine::Ref<UIText> text);
    // The choice of the first scene of play: the lobby once the tutorial stage has a record or all
    // its stage tutorials were played, else the tutorial. (The engine's start hook already owns the
    // name OnStart.)
    void OnStartGame();
    // Which scene OnStartGame goes to, read from the tables and the save; with a stage planned by
    // the command line, that stage's battle (Title when it cannot be played: the run ends).
    static GameScene ChooseScene();
    static GameScene ChoosePlannedStage(RunPlan& plan);

private:
    // Made in OnAwake, so a copy of the template gets its own.
    std::shared_ptr<SafeCoroutine> playDotSC;
    engine::Ref<SeqProc> _proc;
    State state_ = State::loading;
};

}  // namespace UI
