// UI::ButtonSfx: the press pulse (unscaled time, so it feels the same at any game speed) and the
// release sound.
#include "ui/button/ButtonSfx.h"

#include "app/sound/SoundMan.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace UI {

namespace {
constexpr float kGrowSeconds = 0.11f;
constexpr float kBackSeconds = 0.21f;
constexpr float kBackOvershoot = 4.4f;
}  // namespace

bool ButtonSfx::Interactable() const {
    return button != nullptr && button->IsInteractable();
}

void ButtonSfx::OnPointerDown(engine::PointerEventData& /*data*/) {
    // Set before the checks, so the flag follows the pointer even when no pulse starts.
    _buttonPressed = true;
    if (!Interactable() || scaleTarget == nullptr || !IsActiveAndEnabled()) return;
    if (_playbtnAniCo) StopRoutine(_playbtnAniCo);
    _playbtnAniCo = StartRoutine(PlayButtonAni());
}

void ButtonSfx::OnPointerUp(engine::PointerEventData& /*data*/) {
    // Cleared before the checks, because a running pulse waits on this flag whether or not a sound
    // is due.
    _buttonPressed = false;
    if (!Interactable() || ClickSound.empty() || !SoundMan::HasInstance()) return;
    SoundMan::In()->PlayOneshot(ClickSound);
}

engine::Routine ButtonSfx::PlayButtonAni() {
    engine::Transform* target = &scaleTarget->Tf();
    // Tweens still running on the target are killed first, so an interrupted pulse does not fight
    // the new one over the scale.
    engine::Tweens::Kill(target, true);
    engine::Tween grow = engine::TransformTweens::Scale(*target, glm::vec3(scaleVal), kGrowSeconds);
    grow.SetEase(engine::Ease::InOutQuad).SetUpdate(true);
    // The growth runs to its end even if the pointer is already up, so a quick tap still shows the
    // whole pulse.
    while (grow.IsActive())
        co_await engine::wait::NextFrame{};
    // The target stays at its grown size until OnPointerUp clears the flag.
    while (_buttonPressed)
        co_await engine::wait::NextFrame{};
    // The target may have been destroyed during the waits, and the local pointer would not show
    // it.
    if (scaleTarget == nullptr) co_return;
    engine::Tween back = engine::TransformTweens::Scale(*target, glm::vec3(1.0f), kBackSeconds);
    back.SetEase(engine::Ease::OutBack, kBackOvershoot).SetUpdate(true);
    while (back.IsActive())
        co_await engine::wait::NextFrame{};
    // An empty handle tells the next press that there is no routine to stop.
    _playbtnAniCo = engine::Routine();
}

void ButtonSfx::OnDisable() {
    if (_playbtnAniCo) StopRoutine(_playbtnAniCo);
    _playbtnAniCo = engine::Routine();
    if (scaleTarget != nullptr) {
        engine::Tweens::Kill(&scaleTarget->Tf(), true);
        // The stopped routine can no longer spring the target back, so its scale is set to 1
        // outright.
        scaleTarget->Tf().SetLocalScale(glm::vec3(1.0f));
    }
}

void ButtonSfx::Reset() {
    if (scaleTarget == nullptr) scaleTarget = Owner()->GetComponent<engine::RectTransform>();
    if (button == nullptr) button = Owner()->GetComponent<engine::Button>();
    if (button != nullptr) button->SetColorTransition(false);
}

}  // namespace UI
