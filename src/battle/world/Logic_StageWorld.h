// Logic_StageWorld: the chapter battle's rules for cards on tiles (merge or build, the merge perks),
// refunds, wave bonuses and kill rewards. Made on first use and kept across scenes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/world/StageBase.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

class Monster;
class Trap;
namespace InGame {
class Tile;
}

class Logic_StageWorld : public Velmora::MonoSingletonWithCreateDontDestory<Logic_StageWorld> {
public:
    StageBase* stage() const { return stage_.Get(); }
    void Init(StageBase* stage) { stage_ = stage; }
    void Fin() {}

    // Plays a hand card on a tile: merges it into the tile's trap of the card's trap id, else builds
    // it in a free slot. True when the card was used (the caller then recycles the hand card); false
    // with a notice when mana is short, silently when the tile refuses it.
    bool UseCardInTile(const std::string& cardId, InGame::Tile* tile);
    // Builds a new trap of the card at the card level, with the install perks; null when it failed.
    Trap* Install(InGame::Tile* tile, const std::string& cardId, int32_t cardLv);
    // Merges the card into the tile's matching trap (with the double-merge perk).
    void MergeRoutine(InGame::Tile* tile, const std::string& cardId);
    void StartMergeRoutine(InGame::Tile* tile, Trap* trap, const std::string& cardId);
    // One merge step with its perks and the Merge condition: the trap standing after it.
    Trap* DoMerge(InGame::Tile* tile, Trap* trap, const std::string& cardId);

    // Kill rewards of a chapter or tutorial monster: tokens, keys, mana, gold, the Kill condition
    // and "OnMonsterDie".
    void OnMonsterDie(Monster* monster);
    void DropExpToken(Monster* monster);
    int32_t CalcDropKey(Monster* monster);
    void ShowKeyDrop(Monster* monster, int32_t count);
    int32_t CalcMonsterDropMana(Monster* monster, bool& hasBonus);
    int32_t CalcMonsterDropManaBonus(Monster* monster);

    // Mana for starting a wave early with leftTime seconds still on its countdown (0 when none).
    int32_t GetWaveDelaySkipManaBonus(float leftTime);
    // The refund of selling a trap, and whether a bonus raised it.
    int32_t GetTrapSellMana(Trap* trap, bool& hasBonus);
    // Stars of the stage's end: the treasures left (in the room, plus those alive on the map) on a
    // win, at most the room's start count; 0 for any other end and for the tutorial stage.
    int32_t CalcStar();

    engine::Routine doubleMergeCo;  // the running double merge; a new one stops it

    // Seconds of game time between the two steps of a double merge.
    static constexpr float kDoubleMergeDelay = 0.3f;

private:
    // The second step runs only on the very activation the first step returned: the stat block is
    // made anew on every activation, so holding it tells a reused pooled trap from the old one.
    engine::Routine DoubleMergeCo(engine::Ref<InGame::Tile> tile, engine::Ref<Trap> trap, std::string cardId);

    engine::Ref<StageBase> stage_;
};
