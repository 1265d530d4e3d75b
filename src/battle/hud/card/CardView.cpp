// UI::CardView and UI::CardSelector: the card face and its highlight frame.
#include "battle/hud/card/CardView.h"

#include <string>

namespace UI {

// Shows a card's data on its face and switches the highlight frame around it. Refresh writes cost,
// icon and frame, then resets fade and toggle, so a reused face keeps nothing from its last card.
// Parts that are not linked are skipped.
void CardView::Refresh(const Card::Data& data) {
    if (UIText* cost = txtCost.Get()) cost->SetText(std::to_string(data.manaCost));
    if (engine::Image* icon = imgIcon.Get()) icon->SetSprite(data.icon);
    // A card without a frame of its own gets the default, which also replaces the frame of the
    // card shown before.
    if (engine::Image* image = frame.Get()) image->SetSprite(data.frame ? data.frame : defaultFrameSprite);
    SetFade(1.0f);
    SetGrayToggle(true);
}

void CardView::SetGrayToggle(bool isOn) {
    // Toggler::SetToggle skips an unchanged state; the face must show it after every refresh.
    if (GrayToggler* toggler = grayToggler.Get()) {
        toggler->_toggle = isOn;
        toggler->Apply();
    }
}

void CardView::SetFade(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

// Without a toggler the answer is true, the same state Refresh sets.
bool CardView::IsGrayOn() const {
    const GrayToggler* toggler = grayToggler.Get();
    return toggler == nullptr || toggler->_toggle;
}

// Reports full opacity when there is no group to fade.
float CardView::Alpha() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group != nullptr ? group->Alpha() : 1.0f;
}

void CardSelector::ToggleSelect(bool isSelected) {
    if (engine::Image* image = fxFrame.Get()) image->SetAlpha(isSelected ? 1.0f : 0.0f);
}

// The frame's alpha is the only record of the selection, so anything above 0 counts as selected.
bool CardSelector::IsSelected() const {
    const engine::Image* image = fxFrame.Get();
    return image != nullptr && image->Alpha() > 0.0f;
}

}  // namespace UI
