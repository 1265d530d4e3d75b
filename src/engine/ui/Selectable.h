// Selectable: the base of the widgets a player presses (buttons, sliders, text inputs): an
// interactable flag that canvas groups can also switch off, and colour states (normal,
// highlighted, pressed, disabled) tinting its target graphic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // The own flag, and every canvas group above allowing interaction.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(ColorBlock colors) { colors_ = colors; }
    // Off: the target graphic keeps its own colour in every state.
    void SetColorTransition(bool on) { colorTransition_ = on; }
    SelectionState State() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void OnCreate() override;
    void OnDisable() override;
    void OnLateUpdate() override { ApplyState(); }

protected:
    void ApplyState();

private:
    bool interactable_ = true;
    Ref<Graphic> target_;
    ColorBlock colors_;
    bool colorTransition_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
