// Logic_Stage: the battle rules shared by every battle mode: which hand card and which trap the
// player has touched, spawning monsters, and removing and selling traps. Found or created on first
// use and kept across scenes; each battle scene points it at its stage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/hud/Card.h"
#include "battle/traps/Trap.h"
#include "battle/world/BuildGuide.h"
#include "battle/world/StageBase.h"
#include "data/rules/StatResearch.h"
#include "data/tables/CardEnums.h"
#include "engine/core/Ref.h"
#include "foundation/SingletonMono.h"

class Monster;
namespace engine {
class Transform;
}
namespace InGame {
class Tile;
}

class Logic_Stage : public SingletonMono<Logic_Stage> {
public:
    engine::Ref<Trap> curTrap;  // the trap whose sell controls are open, or none
    engine::Ref<UI::Card> curCard;  // the selected hand card, or none

    StageBase* stage() const { return stage_.Get(); }
    void Init(StageBase* stage) { stage_ = stage; }

    // Spawning (every mode). waveId is the wave row of a chapter wave, empty for PVP summons.
    // Null when the monster row or its template is missing (logged).
    Monster* SpawnMonster(std::string_view monsterId, const std::string& waveId);
    // Puts the transform at the spawn point of the locate kind; `both` leaves it where it is.
    void SetMonsterPos(LocateType locate, engine::Transform* unit);

    // Traps. Takes the trap off its tile's socket, off the selection and off the stage's units.
    void RemoveTrap(Trap* trap);
    // A tap on a trap: plays the selected card on its tile, or opens its sell controls.
    void TouchTrap(Trap* trap);
    // Sells an activating trap: the refund goes to the mana pool and the trap is destroyed.
    void SellTrap(Trap* trap);
    // A new trap of the card at (card level, merge level) on the tile, with its build effect and
    // sound; null when the tables or the pool lack it (logged). research may be null.
    Trap* Build(InGame::Tile* tile, const std::string& cardId, int32_t cardLv, int32_t mgLv,
                std::shared_ptr<const StatResearch> research);
    // The same without effect and sound.
    Trap* GenTrap(InGame::Tile* tile, const std::string& cardId, int32_t cardLv, int32_t mgLv,
                  std::shared_ptr<const StatResearch> research);
    // The tile's merge alone: no cost, perks or events.
    void Merge(InGame::Tile* tile, const std::string& cardId);

    // Mana spent on cards. The fee of trashing a hand card (never below 0).
    int32_t GetCardDumpCost();
    // Trashes the hand card for the fee, or shows the no-mana notice.
    void CardDump(UI::Card* dumpCard);
    // Pays the card's cost; false (logged) when short or the card is unknown.
    bool UseTrapCardCost(const std::string& trapCardId);
    bool HasEnoughUsableMana(const std::string& cardId);

    // Input: taps and drags of the hand cards, taps on tiles and on empty space.
    // A tap on a tile plays the selected card there; true when it was played.
    bool InputTile(InGame::Tile* tile);
    // Guides off, sell controls closed, nothing selected.
    void InputEmptySpace();
    // A tap on a hand card selects it, or deselects it when it is already selected.
    void CardSelect(UI::Card* card);
    void BeginDrag(UI::Card* card);
    void HoverEnterTile(InGame::Tile* tile);
    void EndDrag(const std::string& cardId);
    // The selected card is gone (played): guides off and nothing selected; sell controls stay.
    void ClearTouchCard();
    // Every tile's build guide for the card (empty: none).
    void ToggleBuildGuide(const std::string& cardId, BuildGuide::InputState state);
    // Every trap's sell controls closed, then "TouchTrap" with none.
    void CloseSellHud();
    void CloseAllTrapSellHud();

private:
    // Plays the selected card on the tile: on success the card goes back to the hand's pool.
    bool PlayCurCard(InGame::Tile* tile);

    engine::Ref<StageBase> stage_;
};
