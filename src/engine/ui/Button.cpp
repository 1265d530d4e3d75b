// Buttons.
#include "engine/ui/Button.h"

namespace engine {

// Sends taps and code presses through one check before raising the click event.
bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    // A listener may destroy the button, so no member is touched after this.
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace engine
