// UI::CardGhost: the dragged card's id and mirror state.
#include "battle/hud/CardGhost.h"

namespace UI {

void CardGhost::Init(const std::string& cardId) {
    id = cardId;
    Flip(false);
}

void CardGhost::Flip(bool isFlip) {
    flipped = isFlip;
}

}  // namespace UI
