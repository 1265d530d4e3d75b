// UI::HPBar: the fills and the fade of a hit-point bar.
#include "battle/hud/HPBar.h"

#include "engine/tween/Ease.h"

namespace UI {

namespace {
void Fill(const engine::Ref<engine::Image>& image, float value) {
    // An unset image is skipped, so a template may leave out either fill.
    if (engine::Image* fill = image.Get()) fill->SetFillAmount(value);
}
}  // namespace

void HPBar::Init() {
    MakeTweens();
}

void HPBar::MakeTweens() {
    // The fade tween stands for all three: they are made together here and killed together in
    // OnDestroy, so one check is enough and repeat calls cost nothing.
    if (cgTweener_.IsActive()) return;
    // Virtual tweens over 0..1, kept paused and restarted with fresh end points, so the three are
    // made once per element.
    cgTweener_ = engine::Tween::Virtual(0.0f, 1.0f, FadeDuration(), [this](float t) { SetAlpha(1.0f - t); })
                     .SetEase(engine::Ease::InQuint)
                     .SetDelay(kFadeDelay)
                     .SetAutoKill(false)
                     .SetTarget(this);
    frontHPDropTweener_ =
        engine::Tween::Virtual(
            0.0f, 1.0f, kFrontFillDuration,
            [this](float t) { Fill(front, frontFrom_ + (frontHPTargetValue_ - frontFrom_) * t); })
            .SetEase(engine::Ease::OutQuad)
            .SetAutoKill(false)
            .SetTarget(this);
    backHPDropTweener_ =
        engine::Tween::Virtual(
            0.0f, 1.0f, kBackFillDuration,
            [this](float t) { Fill(back, backFrom_ + (backHPTargetValue_ - backFrom_) * t); })
            .SetEase(engine::Ease::InCubic)
            .SetDelay(kBackFillDelay)
            .SetAutoKill(false)
            .SetTarget(this);
    PauseAll();
}

void HPBar::PauseAll() {
    cgTweener_.Pause();
    frontHPDropTweener_.Pause();
    backHPDropTweener_.Pause();
}

float HPBar::alpha() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group != nullptr ? group->Alpha() : 0.0f;
}

void HPBar::SetAlpha(float value) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(value);
}

void HPBar::Activate(engine::Transform* target) {
    HUD::Activate(target);
    MakeTweens();
    // A reused element may still have tweens running for its last unit; they are stopped before
    // the values are reset.
    PauseAll();
    frontHPTargetValue_ = backHPTargetValue_ = 1.0f;
    frontFrom_ = backFrom_ = 1.0f;
    SetAlpha(0.0f);
    Fill(front, 1.0f);
    Fill(back, 1.0f);
}

void HPBar::RestartFade() {
    MakeTweens();
    // Set by hand, as the fade tween first waits out its 2 s delay.
    SetAlpha(1.0f);
    cgTweener_.Restart();
}

void HPBar::RestartFills(float value) {
    MakeTweens();
    // The starts are taken before the targets are overwritten. They are the previous targets, not
    // the fill on screen: after 1.0 to 0.7, a change to 0.4 in mid-drop runs from 0.7.
    frontFrom_ = frontHPTargetValue_;
    backFrom_ = backHPTargetValue_;
    frontHPTargetValue_ = backHPTargetValue_ = value;
    frontHPDropTweener_.Restart();
    backHPDropTweener_.Restart();
}

void HPBar::UpdateBar(float value) {
    RestartFade();
    RestartFills(value);
}

void HPBar::ShowHpBar(float value) {
    MakeTweens();
    // Without this a running drop would write over the fills, and a pending fade would hide the
    // bar.
    PauseAll();
    SetAlpha(1.0f);
    frontHPTargetValue_ = backHPTargetValue_ = value;
    frontFrom_ = backFrom_ = value;
    Fill(front, value);
    Fill(back, value);
}

void HPBar::CloseHpBar(float /*value*/) {
    PauseAll();
    SetAlpha(0.0f);
}

void HPBar::HideHpBar() {
    // Only the fade stops; a fill drop under way runs on unseen, unlike in CloseHpBar.
    cgTweener_.Pause();
    SetAlpha(0.0f);
}

void HPBar::OnDestroy() {
    SetAlpha(0.0f);
    Fill(front, 1.0f);
    Fill(back, 1.0f);
    // The callbacks capture this, so no tween may outlive the element.
    cgTweener_.Kill();
    frontHPDropTweener_.Kill();
    backHPDropTweener_.Kill();
}

}  // namespace UI
