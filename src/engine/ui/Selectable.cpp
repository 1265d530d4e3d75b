// Selectables: interaction state and its colours.
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::OnCreate() {
    if (!target_) target_ = Owner()->GetComponent<Graphic>();
    ApplyState();
}

// Switching off also drops a held press, so switching back on while the pointer is still down
// shows Highlighted or Normal, not Pressed.
void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && Owner() && CanvasGroup::EffectiveInteractable(*Owner());
}

// Being disabled outranks a press and a press outranks hovering. Hover is still tracked while
// disabled, so a widget enabled under the pointer turns Highlighted at once.
SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Works the state out afresh on each call. OnLateUpdate calls it too, so a canvas group switched
// on or off above shows in the tint without any pointer event.
void Selectable::ApplyState() {
    Graphic* target = target_.Get();
    if (!target || !colorTransition_) return;
    switch (State()) {
        case SelectionState::Normal:
            target->SetStateTint(colors_.normal);
            break;
        case SelectionState::Highlighted:
            target->SetStateTint(colors_.highlighted);
            break;
        case SelectionState::Pressed:
            target->SetStateTint(colors_.pressed);
            break;
        case SelectionState::Disabled:
            target->SetStateTint(colors_.disabled);
            break;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press counts only if it starts while interactable, but OnPointerUp clears it
    // unconditionally, so none stays stuck.
    if (IsInteractable()) pressed_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

// Hover and press are forgotten here so that neither carries over to the next enable.
void Selectable::OnDisable() {
    hovered_ = false;
    pressed_ = false;
    ApplyState();
}

}  // namespace engine
