// UI::HPBar: a unit's hit-point bar: a front fill that follows the hit points, a back fill that
// trails it (a hit shows a short strip), and a fade-out some seconds after the last change.
#pragma once

#include "battle/hud/HUD.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace UI {

class HPBar : public HUD {
public:
    // Seconds of game time.
    static constexpr float kBackFillDuration = 0.65f;
    static constexpr float kBackFillDelay = 0.02f;
    static constexpr float kFrontFillDuration = 0.5f;
    static constexpr float kFadeDelay = 2.0f;
    static constexpr float kFadeDuration = 0.2f;

    HPBar() = default;
    HPBar(const HPBar& other)
        : HUD(other),
          empty(other.empty),
          back(other.back),
          front(other.front),
          canvasGroup(other.canvasGroup) {}

    engine::Ref<engine::Image> empty;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Image> front;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Makes the three tweens, paused, kept for reuse.
    void Init() override;
    // Follows the target, tweens rewound, both fills full, hidden.
    void Activate(engine::Transform* target) override;
    void OnDestroy() override;

    // Shows the change from the last value to value (0 to 1) and fades out again 2 s later.
    virtual void UpdateBar(float value);
    // Shown at value at once, no fade pending (selection, merge hover).
    virtual void ShowHpBar(float value);
    // Hidden at once, no fade pending.
    virtual void CloseHpBar(float value);
    // Hidden; the fills keep their tweens.
    virtual void HideHpBar();

    float frontTargetValue() const { return frontHPTargetValue_; }
    float backTargetValue() const { return backHPTargetValue_; }
    float alpha() const;

protected:
    // Seconds the fade takes once it starts.
    virtual float FadeDuration() const { return kFadeDuration; }
    void SetAlpha(float value);
    void RestartFade();
    void RestartFills(float value);
    void PauseAll();
    void MakeTweens();

    engine::Tween cgTweener_;
    engine::Tween frontHPDropTweener_;
    engine::Tween backHPDropTweener_;
    float frontHPTargetValue_ = 1.0f;
    float backHPTargetValue_ = 1.0f;
    // The fill each fill tween starts from (the value shown when it was restarted).
    float frontFrom_ = 1.0f;
    float backFrom_ = 1.0f;
};

}  // namespace UI
