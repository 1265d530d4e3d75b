// UI::CardGhost: the card image that follows the finger while a card is dragged over the battle
// map. This version keeps the card and its mirror state; the icon, frame and name art come with
// the battle panel's widgets.
#pragma once

#include <string>

#include "battle/hud/HUD.h"

namespace UI {

class CardGhost : public HUD {
public:
    std::string id;        // the dragged card
    bool flipped = false;  // mirrored horizontally

    using HUD::Init;
    // Shows the card, not mirrored.
    virtual void Init(const std::string& cardId);
    // Mirrors the ghost horizontally (over even floors, for cards that ask for it).
    virtual void Flip(bool isFlip);
};

}  // namespace UI
