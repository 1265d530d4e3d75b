// UI::CardGhost: the dragged card's picture, frame, name and mirror.
#include "battle/hud/CardGhost.h"

#include "data/tables/Card.h"
#include "engine/core/Object.h"

namespace UI {

void CardGhost::Init(const std::string& cardId) {
    id = cardId;
    const Tables::Card::Data* row = Tables::Card::Get(cardId);  // logs an unknown id
    if (engine::Image* image = icon.Get()) image->SetSprite(row != nullptr ? row->GetSprite() : nullptr);
    if (engine::Image* image = frame.Get()) {
        const bool isTrap = row != nullptr && row->kind == CardKind::Trap;
        image->Owner()->SetActive(isTrap);
        // None for a grade without a row (logged).
        if (isTrap) image->SetSprite(Tables::Card::TryGetFrame(cardId));
    }
    if (engine::Text* name = txtCardName.Get())
        name->SetText(row != nullptr ? row->GetName() : std::string());
    Flip(false);
}

void CardGhost::Flip(bool isFlip) {
    flipped = isFlip;
    if (engine::FlipEffect* effect = flip.Get()) {
        effect->SetFlip(isFlip, false);
        effect->SetEnabled(isFlip);
    }
}

}  // namespace UI
