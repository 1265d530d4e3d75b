// Part of Logic_Stage (battle/world/Logic_Stage.h): the player's input in battle: the selected hand
// card, taps on tiles, traps and empty space, card drags, the tiles' build guides and the one open
// sell control.
#include "battle/world/Logic_Stage.h"

#include <string>

#include "battle/hud/Card.h"
#include "battle/traps/Trap.h"
#include "battle/world/Hover.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_CardController.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/WorldGenerator.h"
#include "data/rules/UnlockKind.h"
#include "data/rules/UnlockMan.h"
#include "data/tables/Constant.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

using TouchBus = DevelopeCommon::Broadcaster<Trap*>;

TileController* TilesOf(StageBase* stage) {
    WorldGenerator* world = stage != nullptr ? stage->world.Get() : nullptr;
    return world != nullptr ? world->tileCon.Get() : nullptr;
}

void HideBuildGuides(Logic_Stage& input) { input.ToggleBuildGuide(std::string(), BuildGuide::InputState::hoverOff); }

}  // namespace

void Logic_Stage::ToggleBuildGuide(const std::string& cardId, BuildGuide::InputState state) {
    if (TileController* tiles = TilesOf(stage())) tiles->UpdateBuildGuide(cardId, state);
}

void Logic_Stage::CloseAllTrapSellHud() {
    StageBase* current = stage();
    if (current == nullptr) return;
    for (const engine::Ref<Trap>& entry : current->cUnit.traps) {
        if (Trap* trap = entry.Get()) trap->ToggleSellHUD(false);
    }
}

void Logic_Stage::CloseSellHud() {
    CloseAllTrapSellHud();
    // The hand's sell panel closes with it.
    TouchBus::SendEvent(Constant::Event::TrapSelected, nullptr, DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}

void Logic_Stage::InputEmptySpace() {
    HideBuildGuides(*this);
    CloseSellHud();
    Logic_CardController::In()->SetCard(nullptr);
    curCard = nullptr;
    curTrap = nullptr;
}

void Logic_Stage::ClearTouchCard() {
    HideBuildGuides(*this);
    Logic_CardController::In()->SetCard(nullptr);
    curCard = nullptr;
}

void Logic_Stage::CardSelect(UI::Card* card) {
    HideBuildGuides(*this);
    CloseSellHud();
    if (card == nullptr || card == curCard.Get()) {
        curCard = nullptr;
    } else {
        curCard = card;
        ToggleBuildGuide(card->cardId, BuildGuide::InputState::hoverOn);
    }
    Logic_CardController::In()->SetCard(card);
}

bool Logic_Stage::PlayCurCard(InGame::Tile* tile) {
    UI::Card* card = curCard.Get();
    // A card already back in its pool (trashed while selected) is no card: playing it would
    // build for nothing and put it into the pool twice.
    if (card == nullptr || !card->IsActiveAndEnabled() || tile == nullptr) return false;
    if (!Logic_StageWorld::In()->UseCardInTile(card->cardId, tile)) return false;
    card->Recycle();
    ClearTouchCard();
    return true;
}

bool Logic_Stage::InputTile(InGame::Tile* tile) {
    if (PlayCurCard(tile)) return true;
    // No card, or the card was refused there: the selection ends either way.
    InputEmptySpace();
    return false;
}

void Logic_Stage::TouchTrap(Trap* trap) {
    if (trap == nullptr) return;
    if (curCard) {
        if (!PlayCurCard(trap->data.tile.Get())) InputEmptySpace();
        return;
    }
    const UnlockMan* unlocks = UnlockMan::In();
    if (unlocks == nullptr || !unlocks->IsUnlock(UnlockKind::sellTrap)) return;
    // At most one sell control is open: everything closes first.
    InputEmptySpace();
    trap->ToggleSellHUD(true);
    curTrap = trap;
    TouchBus::SendEvent(Constant::Event::TrapSelected, trap, DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}

void Logic_Stage::BeginDrag(UI::Card* card) {
    if (card == nullptr) return;
    Hover::In()->Activate(card->cardId);
    HideBuildGuides(*this);
    CloseSellHud();
    curCard = card;
    ToggleBuildGuide(card->cardId, BuildGuide::InputState::hoverOn);
}

void Logic_Stage::HoverEnterTile(InGame::Tile* tile) {
    if (TileController* tiles = TilesOf(stage())) tiles->HoverEnterTile(tile);
}

void Logic_Stage::EndDrag(const std::string& /*cardId*/) {
    Hover::In()->DeActivate();
    InputEmptySpace();
}
