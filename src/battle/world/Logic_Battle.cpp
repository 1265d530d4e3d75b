// Logic_Battle: damage hand-over, crowd control with resistances and weight, buffs, actives.
#include "battle/world/Logic_Battle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/traps/Trap.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/GD/IBuffable.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterActiveEntity.h"
#include "data/tables/Rules.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"
#include "foundation/STAT.h"

namespace {

// The component itself when it is one, else the first one of its object.
template <class T>
T* Find(engine::Component* target) {
    // Null is accepted, so callers can pass a target unchecked and test only the result.
    if (target == nullptr) return nullptr;
    if (T* self = dynamic_cast<T*>(target)) return self;
    const engine::Object* object = target->Owner();
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// A monster's stat, truncated toward zero; 0 (logged) while it has no stats.
int32_t Truncated(const Monster& monster, STAT stat) {
    const BattleEntity* battle = monster.battle.Get();
    if (battle == nullptr || battle->stats == nullptr) {
        LogEx::W(Log::Battle, "Monster {0}: no stats, {1} counts as 0", monster.id, engine::EnumName(stat));
        // For a resist, 0 means the full effect; for the weight, WeightReduce then reads it as 1.
        return 0;
    }
    // Truncation drops the fraction: 99.9 counts as 99, and -0.5 as 0.
    return static_cast<int32_t>(std::trunc(battle->stats->stats.Get(stat)));
}

// The fraction of a weight list (percent entries indexed by weight - 1), the index clamped to the
// list so that a weight below 1 or beyond the list never reads outside it.
float WeightReduce(const std::vector<int32_t>& weights, int32_t weight, const char* column) {
    // With the list {0, 20, 50}, weight 2 gives index 1 and so 0.2, while weight 7 is held to the
    // last entry and gives 0.5. The result is the share to take off, not what remains.
    if (weights.empty()) {
        LogEx::W(Log::Battle, "Rules.{0} is empty: no weight reduction", column);
        return 0.0f;
    }
    // Must come before the cast to size_t below: a negative weight would turn into a huge number
    // and pick the last entry, and 0 would make the index wrap around.
    if (weight < 1) {
        LogEx::W(Log::Battle, "Rules.{0}: weight {1} is below 1, read as 1", column, weight);
        weight = 1;
    }
    const size_t index = std::min(weights.size(), static_cast<size_t>(weight)) - 1;
    return static_cast<float>(weights[index]) / 100.0f;
}

// Turns the percent entry for a grade, counted from 1, into a factor: with {100, 80}, grade 2
// gives 0.8. Unlike a weight, a grade outside the list is not clamped; it gives the neutral factor
// 1. The test below 1 comes first so that the cast sees only positive grades.
float GradeBalance(const std::vector<float>& balances, int32_t grade) {
    if (grade < 1 || static_cast<size_t>(grade) > balances.size()) {
        LogEx::W(Log::Battle, "잘못된 등급을 가진 몬스터 {0}", grade);
        return 1.0f;
    }
    return balances[static_cast<size_t>(grade - 1)] * 0.01f;
}

// The buff entry of a target: a buff container on its object, else a trap's or a monster's own
// container (a trap template keeps it on a child object).
GD::IBuffable* BuffableOf(Actor* target) {
    // The order matters: an IBuffable on the object itself wins over the container a trap or
    // monster refers to. A trap without a container falls through to the monster look-up. A null
    // target passes through every Find and ends as null.
    if (GD::IBuffable* buffable = Find<GD::IBuffable>(target)) return buffable;
    if (Trap* trap = Find<Trap>(target); trap != nullptr && trap->buffContainer)
        return trap->buffContainer.Get();
    Monster* monster = Find<Monster>(target);
    BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
    return battle != nullptr ? battle->buffCon() : nullptr;
}

}  // namespace

// Targets without an IDamagable are skipped silently, so callers need not check what they hit.
void Logic_Battle::AffectDamage(engine::Component* target, GD::DamagableData data) {
    if (GD::IDamagable* damagable = Find<GD::IDamagable>(target)) damagable->TakeDamage(data);
}

// The activity and immunity checks stand only here; calling AffectStun, AffectFreeze, AffectJump
// or AffectKnockback directly skips them. Spring uses neither duration nor power, and only
// Knockback uses power. The user matters only to Stun and Frozen, which pass it on to their buff.
void Logic_Battle::AffectCC(CCKind kind, Actor* user, engine::Component* target, float duration,
                            float power) {
    Monster* monster = Find<Monster>(target);
    if (monster == nullptr || !monster->IsActivating()) return;
    // A monster without its battle entity has no flags to say it may be crowd-controlled.
    const Status* flags = monster->status();
    if (flags == nullptr || flags->isCCImmune) return;
    switch (kind) {
        case CCKind::Stun:
            AffectStun(user, monster, duration);
            break;
        case CCKind::Frozen:
            AffectFreeze(user, monster, duration);
            break;
        case CCKind::Spring:
            AffectJump(monster);
            break;
        case CCKind::Knockback:
            AffectKnockback(monster, duration, power);
            break;
    }
}

void Logic_Battle::AffectStun(Actor* user, Monster* monster, float duration) {
    if (monster == nullptr) return;
    const int32_t resist = Truncated(*monster, STAT::StunResist);
    // At MAX_RESIST or above neither the state nor the buff is applied.
    if (resist >= MAX_RESIST) return;
    // Resist is a percentage off the duration: resist 30 turns a duration of 2 into 1.4. A
    // negative resist lengthens it, so -50 gives 3.
    const float reduced = (1.0f - 0.01f * static_cast<float>(resist)) * duration;
    auto data = std::make_shared<Fsm::StunData>();
    data->duration = reduced;
    monster->ChangeState(Fsm::State::Stun, data, true);
    // The buff gets the same reduced duration as the state; passing the raw duration would give
    // the two different lengths.
    AffectBuff(Buff::Kind::Shock, 0.0f, reduced, user, monster, Buff::BuffTag::Timeout);
}

// Works as AffectStun does, but with its own resist stat, state and buff, so resistance to one
// does not help against the other.
void Logic_Battle::AffectFreeze(Actor* user, Monster* monster, float duration) {
    if (monster == nullptr) return;
    const int32_t resist = Truncated(*monster, STAT::FrozenResist);
    if (resist >= MAX_RESIST) return;
    const float reduced = (1.0f - 0.01f * static_cast<float>(resist)) * duration;
    auto data = std::make_shared<Fsm::FrozenData>();
    data->duration = reduced;
    monster->ChangeState(Fsm::State::Frozen, data, true);
    AffectBuff(Buff::Kind::Freeze, 0.0f, reduced, user, monster, Buff::BuffTag::Timeout);
}

void Logic_Battle::AffectJump(Monster* monster) {
    if (monster == nullptr) return;
    // The resist is all or nothing here: below MAX_RESIST it changes nothing, and only the weight
    // softens the jump.
    if (Truncated(*monster, STAT::SpringResist) >= MAX_RESIST) return;
    const float off = SpringReduce(Truncated(*monster, STAT::Weight));
    auto data = std::make_shared<Fsm::JumpData>();
    // A springWeights entry of 40 gives off 0.4, so the jump gets 0.6 of OneLevelJumpPower.
    data->power = (1.0f - off) * OneLevelJumpPower;
    monster->ChangeState(Fsm::State::Jump, data, true);
}

// Weight cuts the power but not the duration: with a punchWeights entry of 25, power 8 becomes 6
// over the same time. As with the jump, the resist only blocks entirely or not at all, and no buff
// goes with the state.
void Logic_Battle::AffectKnockback(Monster* monster, float duration, float power) {
    if (monster == nullptr) return;
    if (Truncated(*monster, STAT::KnockbackResist) >= MAX_RESIST) return;
    const float off = PunchReduce(Truncated(*monster, STAT::Weight));
    auto data = std::make_shared<Fsm::KnockbackData>();
    data->power = (1.0f - off) * power;
    data->duration = duration;
    monster->ChangeState(Fsm::State::Knockback, data, true);
}

// Traps have no resist or immunity check here, so the duration goes in unreduced. There is no
// state change either: the stun consists of the Paralysis buff alone. The user is not recorded in
// the buff data.
void Logic_Battle::AffectStunToTrap(Actor* /*user*/, Trap* trap, float duration) {
    if (trap == nullptr || !trap->IsActivating()) return;
    GD::IBuffable* buffable = BuffableOf(trap);
    if (buffable == nullptr) return;
    Buff::Data data;
    data.kind = Buff::Kind::Paralysis;
    data.bufTags = Buff::BuffTag::Timeout;
    data.target = trap;
    data.duration = duration;
    buffable->TakeBuff(data);
}

Buff::BuffBase* Logic_Battle::AffectBuff(Buff::Kind kind, float power, Actor* user, Actor* target,
                                         Buff::BuffTag tags) {
    // Goes through the longer overload with a duration of 0, so both share one path to the
    // container.
    return AffectBuff(kind, power, 0.0f, user, target, tags);
}

Buff::BuffBase* Logic_Battle::AffectBuff(Buff::Kind kind, float power, float duration, Actor* user,
                                         Actor* target, Buff::BuffTag tags) {
    GD::IBuffable* buffable = BuffableOf(target);
    // Null can mean that the target has nowhere to hold buffs, so callers must test the result
    // before using it.
    if (buffable == nullptr) return nullptr;
    Buff::Data data;
    data.kind = kind;
    data.bufTags = tags;
    data.user = user;
    // This is the actor the caller named, even when BuffableOf found the container on another
    // object.
    data.target = target;
    data.power = power;
    data.duration = duration;
    return buffable->TakeBuff(data);
}

bool Logic_Battle::TryMonsterActive(Monster* monster, MonsterActiveCondition condition, Unit* param) {
    if (monster == nullptr) return false;
    MonsterActiveEntity* actives = monster->activeController.Get();
    const Status* flags = monster->status();
    // The order of the tests is needed: the pointers are checked before use, and TryActive comes
    // last, so an active is tried only once the monster has one for this condition and its status
    // allows it. False therefore covers both a closed gate and a failed try.
    return actives != nullptr && actives->HasActive(condition) && flags != nullptr &&
           flags->IsAIJudgePossible() && actives->TryActive(condition, param);
}

// A factor to multiply by, so an unknown grade leaves the skill damage unchanged.
float Logic_Battle::GetUserSkillDmgBlanceWithMonsterGrade(int32_t grade) const {
    return GradeBalance(Tables::Rules::Db().data.userSkillDmgPerMonsterGrades, grade);
}

// Same rule as for skill damage, read from the separate heal list, so the two can be balanced
// apart.
float Logic_Battle::GetHealBlanceWithMonsterGrade(int32_t grade) const {
    return GradeBalance(Tables::Rules::Db().data.monsterHealBalanceForGrades, grade);
}

// Gives the part to take off, so callers use 1 minus this. The name passed along serves only the
// log.
float Logic_Battle::SpringReduce(int32_t weight) {
    return WeightReduce(Tables::Rules::Db().data.springWeights, weight, "springWeights");
}

// The knockback counterpart of SpringReduce, with its own list: one weight can resist springs and
// punches differently.
float Logic_Battle::PunchReduce(int32_t weight) {
    return WeightReduce(Tables::Rules::Db().data.punchWeights, weight, "punchWeights");
}
