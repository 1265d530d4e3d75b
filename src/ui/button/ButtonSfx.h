// UI::ButtonSfx: a button's press feel: the target grows while held and springs back on release,
// and the click sound plays on every release over an interactable button.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace UI {

class ButtonSfx : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> scaleTarget;
    float scaleVal = 1.1f;
    std::string ClickSound = "10000";
    engine::Ref<engine::Button> button;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDisable() override;
    // The editor's reset: its own rectangle and button when empty, the button's own tint off.
    void Reset();

private:
    bool Interactable() const;
    engine::Routine PlayButtonAni();

    engine::Routine _playbtnAniCo;
    bool _buttonPressed = false;
};

}  // namespace UI
