// UI::Pop_Pause: the battle's pause: the game stands still (speed x0) while it is open, it names
// the chapter and stage and lists the skills taken, and it offers to give the stage up after a
// Yes/No question. Closing it gives back the speed the player had.
#pragma once

#include <memory>

#include "data/tables/SpeedMode.h"
#include "engine/core/Ref.h"
#include "ui/UIObject.h"

class StageWorld;
namespace engine {
class Button;
}

namespace UI {

class UIText;

class Pop_Pause : public UIObject {
public:
    static constexpr const char* kGiveUpMsg = "pop_pause05";

    // The open parameter: the chapter stage being paused.
    class Param : public UIParam {
    public:
        engine::Ref<StageWorld> stageWorld;
    };

    engine::Ref<UIText> txtChpater;
    engine::Ref<UIText> txtStage;
    engine::Ref<engine::Button> btnResume;
    engine::Ref<engine::Button> btnGiveUp;
    bool isOpenedDialogBox = false;  // the give-up question is showing
    SpeedMode mode = SpeedMode::x1;  // the speed before pausing
    engine::Ref<StageWorld> stageWorld;

    Pop_Pause() = default;
    // A copy (a template instantiated) keeps its widgets; the stage comes with each opening.
    Pop_Pause(const Pop_Pause& other);

    // Opens the pause on "UIGame" for that stage; null when it did not open.
    static Pop_Pause* Open(StageWorld* stage);

    using UIObject::Close;
    // Binds the buttons of this instance.
    void OnAwake() override;
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;
    // The resume button.
    void OnBtnResume() { Close(); }
    void OnBtnGiveUp();

private:
    void OnAndroidBack() { Close(); }
    void GiveUp();
};

}  // namespace UI
