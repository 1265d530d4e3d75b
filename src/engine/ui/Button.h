// Button: a selectable that raises its click event when tapped (press and release on it without a
// drag) while interactable; code can press it the same way.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Listeners may add, remove or clear listeners, or destroy the button, while it is raised.
    Event<> onClick;

    // What a tap does: raises the click when the button is active, enabled and interactable.
    // False when it was not raised.
    bool Press();
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
