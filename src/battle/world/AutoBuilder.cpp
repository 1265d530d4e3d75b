// AutoBuilder: the developer auto-player's routine and the two x-order comparers.
#include "battle/world/AutoBuilder.h"

#include <cmath>

#include "battle/hud/Card.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/hand/UIHandController.h"
#include "battle/hud/panel/Pan_Stage.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/StageWorld.h"
#include "battle/world/WorldGenerator.h"
#include "data/tables/AutoSettings.h"
#include "foundation/Actor.h"
#include "foundation/Rands.h"

// Plays cards without a player by feeding Logic_Stage the card and tile inputs in code. Init
// stores the stage and starts AutoBuildCo, an endless loop that calls PlayOnce and picks its next
// wait from the result. PlayOnce reaches the hand and the mana through _stage, so once Fin has
// cleared it there is nothing left to play. The two comparers at the end order actors by x and
// share nothing with the routine.
void AutoBuilder::Init(StageWorld* stage) {
    _stage = stage;
    // A second Init must stop the running loop first, or two loops would play cards side by side.
    if (autoBuildCo) StopRoutine(autoBuildCo);
    autoBuildCo = StartRoutine(AutoBuildCo());
}

void AutoBuilder::Fin() {
    if (autoBuildCo) StopRoutine(autoBuildCo);
    // Fin can run twice, once by call and once from OnDestroy; the emptied handle leaves the
    // second run nothing to stop.
    autoBuildCo = {};
    _stage = nullptr;
}

void AutoBuilder::OnDestroy() {
    Fin();
}

UI::UIHandController* AutoBuilder::Hand() const {
    StageWorld* stage = _stage.Get();
    if (stage == nullptr) return nullptr;
    UI::Pan_Stage* panel = stage->uiStage.Get();
    return panel != nullptr ? panel->hand.Get() : nullptr;
}

float AutoBuilder::Mana() const {
    StageWorld* stage = _stage.Get();
    const ManaController* mana = stage != nullptr ? stage->manaCon.Get() : nullptr;
    return mana != nullptr ? mana->mana() : 0.0f;
}

UI::Card* AutoBuilder::PlayOnce(int32_t& minCost) {
    Logic_Stage* input = Logic_Stage::In();
    input->InputEmptySpace();
    minCost = kNoCost;
    UI::UIHandController* hand = Hand();
    UI::Card* card =
        hand != nullptr ? hand->GetUsableCard(static_cast<int32_t>(std::floor(Mana())), minCost) : nullptr;
    if (card == nullptr) return nullptr;

    input->CardSelect(card);
    // Needs no null check: a card can only have come from Hand(), which returns null without a
    // stage.
    StageWorld* stage = _stage.Get();
    TileController* tiles = stage->world ? stage->world->tileCon.Get() : nullptr;
    if (tiles == nullptr) return card;
    const std::string id = card->cardId;
    // The draw gives 0, 1 or 2 and only 1 leads to a merge. When no tile can be merged the pass
    // taps nothing and does not fall back to building; the card is still returned, so the routine
    // counts it as a play.
    if (Rands::Range(0, 2) % 2 == 1) {
        if (InGame::Tile* tile = tiles->GetMergableTile(id)) input->InputTile(tile);
    } else {
        const std::vector<InGame::Tile*>& free = tiles->GetBuildableTiles(id);
        if (!free.empty()) {
            InGame::Tile* tile = free[static_cast<size_t>(Rands::RangeEx(0, static_cast<int32_t>(free.size())))];
            input->InputTile(tile);
        }
    }
    return card;
}

engine::Routine AutoBuilder::AutoBuildCo() {
    while (true) {
        StageWorld* stage = _stage.Get();
        // The switch is read on each pass, so turning it on during a battle takes effect after one
        // term at most.
        if (stage == nullptr || !stage->IsPlaying() || !AutoSettings::InOrDefault().AutoBuilder) {
            co_await engine::wait::Seconds(kTerm);
            continue;
        }
        int32_t minCost = kNoCost;
        if (PlayOnce(minCost) == nullptr) {
            if (minCost >= kNoCost) {
                // No card in hand at all: mana never reaches 999 (it is capped far lower), so wait
                // for the refill instead of for good.
                co_await engine::wait::Seconds(kTerm);
                continue;
            }
            const float wanted = static_cast<float>(minCost);
            // The test for a null stage is what ends this wait after Fin: Mana() is 0 without a
            // stage and would never reach a positive cost. With a cheapest cost of 4 and 2.5 mana,
            // the loop resumes at 4.0 and tries again at once, without an extra term.
            co_await engine::wait::Until([this, wanted] { return _stage.Get() == nullptr || Mana() >= wanted; });
            continue;
        }
        co_await engine::wait::Seconds(kTerm);
    }
}

int XAscendingComparer::Compare(const Actor* a, const Actor* b) {
    const float ax = a->position().x;
    const float bx = b->position().x;
    if (ax < bx) return -1;
    if (ax > bx) return 1;
    return 0;
}

int XDescendingComparer::Compare(const Actor* a, const Actor* b) {
    // Swapping the arguments reverses the order and keeps equal x at 0: for a at x 1 and b at x 3
    // this returns 1, so a sorts after b.
    return XAscendingComparer::Compare(b, a);
}
