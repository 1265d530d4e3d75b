// UI::CardGhost: the card image that follows the finger while a card is dragged over the battle
// map: the card's picture, its grade frame for trap cards, its name, and a horizontal mirror.
#pragma once

#include <string>

#include "battle/hud/HUD.h"
#include "engine/core/Ref.h"
#include "engine/ui/FlipEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI {

class CardGhost : public HUD {
public:
    CardGhost() = default;
    CardGhost(const CardGhost& other)
        : HUD(other),
          frame(other.frame),
          icon(other.icon),
          flip(other.flip),
          txtCardName(other.txtCardName) {}

    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::FlipEffect> flip;  // on the ghost's graphics, mirrors them horizontally
    engine::Ref<engine::Text> txtCardName;
    std::string id;        // the dragged card
    bool flipped = false;  // mirrored horizontally

    using HUD::Init;
    // Shows the card, not mirrored: its picture and name, and for trap cards the grade frame
    // (magic cards show no frame).
    virtual void Init(const std::string& cardId);
    // Mirrors the ghost horizontally (over even floors, for cards that ask for it).
    virtual void Flip(bool isFlip);
};

}  // namespace UI
