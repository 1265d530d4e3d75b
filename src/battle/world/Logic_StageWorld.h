// Logic_StageWorld: the chapter battle's rules for cards on tiles, refunds, wave bonuses and kill
// rewards. Made on first use and kept across scenes.
#pragma once

#include <cstdint>

#include "battle/world/StageBase.h"
#include "engine/core/Ref.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

class Monster;
class Trap;

class Logic_StageWorld : public Velmora::MonoSingletonWithCreateDontDestory<Logic_StageWorld> {
public:
    StageBase* stage() const { return stage_.Get(); }
    void Init(StageBase* stage) { stage_ = stage; }
    void Fin() {}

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

private:
    engine::Ref<StageBase> stage_;
};
