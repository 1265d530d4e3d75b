// ButtonRepeater: the hold-to-repeat routine. A button that is not interactable neither starts a
// hold nor repeats, so a greyed-out button cannot fire its action by being held.
#include "ui/button/ButtonRepeater.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/animator/Animator.h"
#include "engine/ui/Button.h"

namespace {
float Now() {
    return static_cast<float>(engine::Time::RealSinceStartup());
}
}  // namespace

void ButtonRepeater::OnPointerDown(engine::PointerEventData& /*data*/) {
    Press();
}
void ButtonRepeater::OnPointerUp(engine::PointerEventData& /*data*/) {
    Release();
}
void ButtonRepeater::OnBeginDrag(engine::PointerEventData& /*data*/) {
    Release();
}

void ButtonRepeater::SetisPressing(bool pressing) {
    if (pressing)
        Press();
    else
        Release();
}

bool ButtonRepeater::ButtonInteractable() const {
    return button != nullptr && button->IsInteractable();
}

void ButtonRepeater::Press() {
    // A second press during a hold is ignored, so _pressedTime keeps the moment the hold began.
    if (_isPressing || !ButtonInteractable() || !IsActiveAndEnabled()) return;
    _isPressing = true;
    _pressedTime = Now();
    if (!pressRepeater.IsRunning()) pressRepeater = StartRoutine(PressRepeat());
}

// OnEnable calls this too, so a hold cut short by switching the object off does not leave
// _isPressing set, which would block the next Press.
void ButtonRepeater::Release() {
    _isPressing = false;
    _pressedTime = 0;
    if (pressRepeater) StopRoutine(pressRepeater);
    pressRepeater = engine::Routine();
}

engine::Routine ButtonRepeater::PressRepeat() {
    _pressingTime = 0;
    while (true) {
        // Picked afresh before each wait. With the default values at normal game speed, repeats
        // come at about 0.2, 0.4, 0.6 and 0.8 s, then every 0.1 s, because the check at 0.6 s
        // still finds the hold under 0.7 s.
        const float interval =
            Now() - _pressedTime > ThresholdNoticePressingTime ? FastInputTerm : SlowInputTerm;
        co_await engine::wait::Seconds(interval);
        _pressingTime += interval;
        // The loop goes on, so repeats resume if the button becomes interactable again during the
        // same hold; the skipped interval still counts in _pressingTime.
        if (!ButtonInteractable()) continue;
        button->onClick.Invoke();
        if (button == nullptr) co_return;  // a listener destroyed the button
        if (auto* animator = button->Owner()->GetComponent<engine::Animator>())
            animator->SetTrigger("Pressed");
    }
}

void ButtonRepeater::Reset() {
    button = Owner()->GetComponent<engine::Button>();
}
