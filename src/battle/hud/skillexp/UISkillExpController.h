// UI::UISkillExpController: the battle panel's skill-experience bar and level text. When a cleared
// wave's tokens reach it, the bar runs from the old amount to the new one, through one full bar per
// level gained.
#pragma once

#include <cstdint>

#include "battle/world/WaveController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DevelopeCommon/BroadcasterInner.h"
#include "ui/UIParam.h"

class StageWorld;

namespace UI {

class Pan_Stage;

class UISkillExpController : public engine::Component {
public:
    // Seconds of game time each full bar of a level-up takes, and the fill of a wave without one.
    static constexpr float kBarDuration = 1.0f;

    engine::Ref<engine::Object> holder;  // where the experience tokens fly to
    engine::Ref<engine::Text> txtExp;    // not written
    engine::Ref<engine::Text> txtLv;
    engine::Ref<engine::Image> bar;
    engine::Routine barAnimCo;
    engine::Ref<Pan_Stage> root;

    UISkillExpController() = default;
    // A copy (a template instantiated) keeps the layout only.
    UISkillExpController(const UISkillExpController& other)
        : engine::Component(other),
          holder(other.holder),
          txtExp(other.txtExp),
          txtLv(other.txtLv),
          bar(other.bar) {}

    // Keeps the panel, shows the stage's experience and listens to "RefreshUserSkillExpToken" and
    // "RefreshUserSkillExp".
    void OnOpened(Pan_Stage* panel);
    // Stops the animation and the bar's tween, stops listening.
    void OnClosed();
    void RefreshUI(const UIParamPtr& /*param*/) { Refresh(); }
    // The stage's fill and level at once.
    void Refresh();
    void killBarTween();
    // A cleared wave's experience has arrived: the bar animates from before to after.
    void RefreshUserSkillExpToken(WaveController::ExpTokenRefresh info);

    float fill() const;
    const engine::Tween& barTween() const { return barTween_; }

    void OnDestroy() override { OnClosed(); }

private:
    engine::Routine BarAnimationCo(int32_t lvBefore, int32_t lvUpCount, float end);
    StageWorld* Stage() const;
    void SetFill(float value);
    void SetLv(int32_t lv);
    // Tweens the fill to the value; a duration of 0 or less sets it at once.
    void TweenFill(float value, float duration);

    engine::Tween barTween_;
    DevelopeCommon::Call<WaveController::ExpTokenRefresh> onToken_{
        this, &UISkillExpController::RefreshUserSkillExpToken};
    DevelopeCommon::Call<> onRefresh_{this, &UISkillExpController::Refresh};
    bool listening_ = false;
};

}  // namespace UI
