// The colour, greyscale and sprite togglers' visuals.
#include "ui/UICanvas.h"
#include "ui/toggle/ColorToggler.h"
#include "ui/toggle/GrayToggler.h"
#include "ui/toggle/SpriteToggler.h"

namespace UI {
namespace {

// Gives the colour, grey and sprite togglers their visuals. Their Apply methods run Toggler::Apply
// first, so the children have the state before this component's own look changes. The colour and
// grey togglers then go by VisualToggle, the sprite one by the stored state.
void Paint(const std::vector<engine::Ref<UIText>>& texts,
           const std::vector<engine::Ref<engine::Image>>& images, engine::Color color) {
    for (const engine::Ref<UIText>& text : texts) {
        if (UIText* each = text.Get()) each->SetColor(color);
    }
    for (const engine::Ref<engine::Image>& image : images) {
        if (engine::Image* each = image.Get()) each->SetColor(color);
    }
}

}  // namespace

GrayToggler::GrayToggler() : matDisabled(UICanvas::matGrayScaledSprite()) {}

void GrayToggler::Apply() {
    Toggler::Apply();
    if (!Enabled()) return;
    const bool shown = VisualToggle();
    // With _toggle false and _inverseSelf true, shown is true and the enabled colour is used.
    const engine::Color color = shown ? colorEnabled : colorDisabled;
    for (const engine::Ref<UIText>& text : texts) {
        if (UIText* each = text.Get()) each->SetColor(color);
    }
    for (const engine::Ref<engine::Image>& image : images) {
        // Only the material changes here; an image that should also be tinted has to be in
        // imagesByColor as well.
        if (engine::Image* each = image.Get()) each->SetMaterial(shown ? matEnabled : matDisabled);
    }
    for (const engine::Ref<engine::Image>& image : imagesByColor) {
        if (engine::Image* each = image.Get()) each->SetColor(color);
    }
    for (const engine::Ref<engine::Button>& button : buttons) {
        if (engine::Button* each = button.Get()) each->SetInteractable(shown);
    }
}

void ColorToggler::Apply() {
    Toggler::Apply();
    Paint(texts, images, VisualToggle() ? colorEnabled : colorDisabled);
}

void SpriteToggler::Apply() {
    Toggler::Apply();
    engine::Image* target = image.Get();
    // Both sprites must be set, even though one is used at a time; otherwise the image keeps the
    // sprite it has.
    if (target == nullptr || !spriteOn || !spriteOff) return;
    target->SetSprite(_toggle ? spriteOn : spriteOff);
}

}  // namespace UI
