// The combat rules: crowd control through resistances, weight and immunity, the buffs that go with
// it, the grade balances, damage hand-over, trap paralysis and the monster-active gate.
#include "battle/world/Logic_Battle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/traps/Trap.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/combat/CombatWorld.h"

namespace {

using combattest::CombatMonster;
using combattest::CombatWorld;
using Fsm::State;

// Resistances are percentages. The table relies on the field order: {0, 50} sets frozen, and {0,
// 0, 0, 0, 3} sets the weight. Fields left out are 0, except weight, which is 1.
struct Resists {
    float stun = 0, frozen = 0, spring = 0, knockback = 0, weight = 1;
};

// One AffectCC call and what it must leave on the monster. Resistance shortens a stun or a freeze:
// 30 turns 2 s into 2 x 0.7 = 1.4 s, and 99.9 counts as 99, which leaves 0.02 s. At 100 nothing
// lands. Spring and knockback lose power by weight instead: an entry of 40 turns 17 into 10.2 and
// 10 into 6.
struct CcCase {
    const char* name;
    CCKind kind;
    Resists stats;
    bool ccImmune;
    float duration;
    // A spring ignores this and the duration: the row with 5 and 99 still expects a power of 17.
    // For a knockback the sign is the direction, and it survives the reduction.
    float power;
    State state;                     // None: no state request
    float value;                     // the record's duration (Stun, Frozen) or power (Jump, Knockback)
    std::optional<Buff::Kind> buff;  // the marker buff given with it, of `value` seconds
};

// clang-format off
const std::vector<CcCase> kCcCases = {
    // name, kind, {stun, frozen, spring, knockback resist, weight}, CC-immune, duration, power, state, value, buff
    {"stun resist 30 shortens 2 s to 1.4 s",             CCKind::Stun,      {30},                  false, 2,    0,   State::Stun,      1.4f,       Buff::Kind::Shock},
    {"stun resist 99.9 counts as 99",                    CCKind::Stun,      {99.9f},               false, 2,    0,   State::Stun,      0.02f,      Buff::Kind::Shock},
    {"stun resist 100 is immunity",                      CCKind::Stun,      {100},                 false, 2,    0,   State::None,      0,          std::nullopt},
    {"freeze resist 50 halves",                          CCKind::Frozen,    {0, 50},               false, 3,    0,   State::Frozen,    1.5f,       Buff::Kind::Freeze},
    {"freeze resist 100 is immunity",                    CCKind::Frozen,    {0, 100},              false, 3,    0,   State::None,      0,          std::nullopt},
    {"spring on weight 1 launches at full power",        CCKind::Spring,    {0, 0, 0, 0, 1},       false, 5,    99,  State::Jump,      17,         std::nullopt},
    {"spring on weight 3 loses its entry of 40",         CCKind::Spring,    {0, 0, 0, 0, 3},       false, 0,    0,   State::Jump,      17 * 0.6f,  std::nullopt},
    {"spring beyond the list uses the last entry",       CCKind::Spring,    {0, 0, 0, 0, 12},      false, 0,    0,   State::Jump,      17 * 0.2f,  std::nullopt},
    {"spring on weight 0 reads the first entry",         CCKind::Spring,    {0, 0, 0, 0, 0},       false, 0,    0,   State::Jump,      17,         std::nullopt},
    {"spring resist 100 is immunity",                    CCKind::Spring,    {0, 0, 100},           false, 0,    0,   State::None,      0,          std::nullopt},
    {"knockback 10 with a weight entry of 40 pushes 6",  CCKind::Knockback, {0, 0, 0, 0, 3},       false, 0.5f, 10,  State::Knockback, 6,          std::nullopt},
    {"knockback keeps its direction",                    CCKind::Knockback, {0, 0, 0, 0, 3.9f},    false, 0.5f, -10, State::Knockback, -6,         std::nullopt},
    {"knockback beyond the list uses the last entry",    CCKind::Knockback, {0, 0, 0, 0, 9},       false, 0.5f, 8,   State::Knockback, 2,          std::nullopt},
    {"knockback resist 100 is immunity",                 CCKind::Knockback, {0, 0, 0, 100, 3},     false, 0.5f, 10,  State::None,      0,          std::nullopt},
    {"CC-immune ignores a stun",                         CCKind::Stun,      {},                    true,  2,    0,   State::None,      0,          std::nullopt},
    {"CC-immune ignores a freeze",                       CCKind::Frozen,    {},                    true,  2,    0,   State::None,      0,          std::nullopt},
    {"CC-immune ignores a spring",                       CCKind::Spring,    {},                    true,  0,    0,   State::None,      0,          std::nullopt},
    {"CC-immune ignores a knockback",                    CCKind::Knockback, {},                    true,  0.5f, 10,  State::None,      0,          std::nullopt},
};
// clang-format on

class CombatRulesTest : public CombatWorld {
protected:
    // Looks in the newest monster's container, since battle moves on with MakeMonster.
    Buff::BuffBase* BuffOf(Buff::Kind kind) const { return battle->buffCon()->GetBuff(kind); }
};

TEST_F(CombatRulesTest, CrowdControlLandsThroughResistWeightAndImmunity) {
    for (const CcCase& c : kCcCases) {
        SCOPED_TRACE(c.name);
        CombatMonster* monster = MakeMonster();
        Stat(STAT::StunResist) = c.stats.stun;
        Stat(STAT::FrozenResist) = c.stats.frozen;
        Stat(STAT::SpringResist) = c.stats.spring;
        Stat(STAT::KnockbackResist) = c.stats.knockback;
        // The weight picks an entry of the reduction list. A fraction is dropped, so 3.9 uses the
        // same entry as 3. Weights beyond the list use its last entry, and 0 uses the first.
        Stat(STAT::Weight) = c.stats.weight;
        battle->status.isCCImmune = c.ccImmune;

        Logic_Battle::In()->AffectCC(c.kind, user, monster, c.duration, c.power);

        // When nothing may land, neither the request nor the marker buff appears. The case ends
        // here, because the checks below would index an empty list.
        if (c.state == State::None) {
            EXPECT_TRUE(monster->requests.empty());
            EXPECT_TRUE(battle->buffCon()->buffs.empty());
            continue;
        }
        // This has to be an ASSERT, because the next line takes the first element.
        ASSERT_EQ(monster->requests.size(), 1u);
        const combattest::StateRequest& request = monster->requests[0];
        EXPECT_EQ(request.state, c.state);
        EXPECT_TRUE(request.forced);
        // The record's type depends on the state, so the casts look for the one that is there and
        // take its duration or power. If none fits, value stays 0 and the comparison fails, as
        // every row that lands expects something other than 0.
        float value = 0;
        if (auto* stun = dynamic_cast<Fsm::StunData*>(request.data.get())) value = stun->duration;
        if (auto* frozen = dynamic_cast<Fsm::FrozenData*>(request.data.get())) value = frozen->duration;
        if (auto* jump = dynamic_cast<Fsm::JumpData*>(request.data.get())) value = jump->power;
        if (auto* push = dynamic_cast<Fsm::KnockbackData*>(request.data.get())) {
            value = push->power;
            // Unlike a stun's, a knockback's duration passes through unchanged; the weight acts on
            // the power.
            EXPECT_FLOAT_EQ(push->duration, c.duration);
        }
        EXPECT_NEAR(value, c.value, 1e-5f);
        if (c.buff) {
            ASSERT_EQ(battle->buffCon()->buffs.size(), 1u);
            const Buff::BuffBase* buff = BuffOf(*c.buff);
            ASSERT_NE(buff, nullptr);
            // The marker lasts as long as the shortened state, not as long as the duration asked
            // for: 1.4 s in the first row.
            EXPECT_NEAR(buff->data.duration, c.value, 1e-5f);
            EXPECT_EQ(buff->data.power, 0.0f);
            EXPECT_EQ(buff->data.bufTags, Buff::BuffTag::Timeout);
            EXPECT_EQ(buff->data.user.Get(), user);
            EXPECT_EQ(buff->data.target.Get(), monster);
        } else {
            EXPECT_TRUE(battle->buffCon()->buffs.empty());
        }
    }
    // Written for the spring row with weight 0, which still launches with the first entry but must
    // leave a trace in the log.
    EXPECT_TRUE(harness.LogLines().Contains("weight 0 is below 1"));
}

TEST_F(CombatRulesTest, CrowdControlNeedsAnActivatingMonster) {
    CombatMonster* monster = MakeMonster();
    // A monster that is not live is not activating, and that stops the four kinds tried below.
    battle->status.isLive = false;
    for (CCKind kind : {CCKind::Stun, CCKind::Frozen, CCKind::Spring, CCKind::Knockback})
        Logic_Battle::In()->AffectCC(kind, nullptr, monster, 1, 10);
    EXPECT_TRUE(monster->requests.empty());

    // A target that is not a monster is left alone; a component beside the monster finds it.
    Logic_Battle::In()->AffectCC(CCKind::Stun, nullptr, stage, 1, 0);
    battle->status.isLive = true;
    // battle is another component on the monster's object, and the monster is found through it.
    // This is the one request the whole test produces.
    Logic_Battle::In()->AffectCC(CCKind::Stun, nullptr, battle, 1, 0);
    EXPECT_EQ(monster->requests.size(), 1u);
}

TEST_F(CombatRulesTest, CrowdControlImmunityLeavesDamage) {
    CombatMonster* monster = MakeMonster();
    // Immunity covers crowd control and not damage: the stun leaves no request, while the 50 come
    // off the 200 a monster has by default.
    battle->status.isCCImmune = true;
    Logic_Battle::In()->AffectCC(CCKind::Stun, nullptr, monster, 2, 0);
    Logic_Battle::In()->AffectDamage(
        monster, GD::DamagableData::New(50, nullptr, GD::FxType::normal, GD::DmgType::normal,
                                        GD::RangeType::melee, ""));
    EXPECT_TRUE(monster->requests.empty());
    EXPECT_FLOAT_EQ(Stat(STAT::Hp), 150.0f);
}

TEST_F(CombatRulesTest, SlowBuffsAreWeakenedByTheMonstersSlowResist) {
    struct Case {
        float resist;
        float power;
    };
    // The resist takes its percentage off the power: 20 x (1 - 0.5) = 10. The 3 s stay whole,
    // whereas stun resist shortens the time.
    for (const Case& c : {Case{0, 20}, Case{50, 10}, Case{100, 0}}) {
        SCOPED_TRACE(c.resist);
        CombatMonster* monster = MakeMonster();
        Stat(STAT::SlowResist) = c.resist;
        Buff::BuffBase* buff =
            Logic_Battle::In()->AffectBuff(Buff::Kind::Slow, 20, 3, nullptr, monster, Buff::BuffTag::Timeout);
        ASSERT_NE(buff, nullptr);  // even a slow of power 0 is made
        EXPECT_FLOAT_EQ(buff->data.power, c.power);
        EXPECT_FLOAT_EQ(buff->data.duration, 3.0f);
    }
}

TEST_F(CombatRulesTest, BuffsNeedATargetThatTakesThem) {
    engine::Object* plain = engine::Object::Create("plain");
    // An Actor with no BuffContainer beside it has nowhere to keep a buff, so the call returns
    // null, as it does for a null target.
    auto* actor = plain->AddComponent<Actor>();
    EXPECT_EQ(Logic_Battle::In()->AffectBuff(Buff::Kind::AtkUp, 5, nullptr, actor, Buff::BuffTag::Single),
              nullptr);
    EXPECT_EQ(Logic_Battle::In()->AffectBuff(Buff::Kind::AtkUp, 5, nullptr, nullptr, Buff::BuffTag::Single),
              nullptr);

    CombatMonster* monster = MakeMonster();
    Buff::BuffBase* buff =
        Logic_Battle::In()->AffectBuff(Buff::Kind::MovSpdUp, 5, user, monster, Buff::BuffTag::Removable);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->data.duration, 0.0f);  // the untimed overload
    EXPECT_EQ(buff->data.bufTags, Buff::BuffTag::Removable);
}

TEST_F(CombatRulesTest, GradeBalancesAreFactorsAndABadGradeGivesOne) {
    struct Case {
        int32_t grade;
        float damage;
        float heal;
    };
    // Grades 2 and 3 have factors below 1. The others tried, 0 and a negative one included, get 1,
    // so a bad grade does not wipe out damage or healing.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{2, 0.7f, 0.6f}, Case{3, 0.4f, 0.3f},
                          Case{4, 1, 1}, Case{-2, 1, 1}}) {
        SCOPED_TRACE(c.grade);
        EXPECT_FLOAT_EQ(Logic_Battle::In()->GetUserSkillDmgBlanceWithMonsterGrade(c.grade), c.damage);
        EXPECT_FLOAT_EQ(Logic_Battle::In()->GetHealBlanceWithMonsterGrade(c.grade), c.heal);
    }
    // The Korean text reports a monster with an invalid grade, followed by that grade.
    EXPECT_TRUE(harness.LogLines().Contains("잘못된 등급을 가진 몬스터 4"));
    // A log line for -2 would not match, as the minus sign stands before the digit, so this check
    // speaks of grade 2 alone.
    EXPECT_FALSE(harness.LogLines().Contains("잘못된 등급을 가진 몬스터 2"));
}

TEST_F(CombatRulesTest, AnEmptyWeightListReducesNothing) {
    // Emptied before the call, the list has not even a last entry for weight 4 to fall back on,
    // and the power must stay 10.
    Rules().punchWeights.clear();
    CombatMonster* monster = MakeMonster();
    Stat(STAT::Weight) = 4;
    Logic_Battle::In()->AffectKnockback(monster, 0.5f, 10);
    ASSERT_EQ(monster->requests.size(), 1u);
    EXPECT_FLOAT_EQ(std::static_pointer_cast<Fsm::KnockbackData>(monster->requests[0].data)->power, 10.0f);
}

// A trap whose activity the test sets and whose hits are counted.
class CountingTrap : public Trap {
public:
    bool IsActivating() const override { return active; }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& /*unitId*/) override {}
    void Merge() override {}
    void ToggleMergeArrow(bool /*isOn*/) override {}
    void Recycle() override {}
    // Keeps the amount and returns false, which for a monster means still alive. Nothing is
    // subtracted, so the trap can take several hits in one test.
    bool TakeDamage(GD::DamagableData data) override {
        taken.push_back(data.damage);
        return false;
    }
    bool active = true;
    std::vector<float> taken;
};

class TrapRulesTest : public CombatWorld {
protected:
    // The container goes on the trap's own object and is then bound to the trap by Init. Sharing
    // the object lets the rules reach the container from the trap and the trap from the container.
    CountingTrap* MakeTrap() {
        engine::Object* object = engine::Object::Create("Trap");
        auto* trap = object->AddComponent<CountingTrap>();
        buffs = object->AddComponent<BuffContainer>();
        buffs->Init(trap);
        return trap;
    }
    // Null until MakeTrap sets it; then it points to the container of the last trap made.
    BuffContainer* buffs = nullptr;
};

TEST_F(TrapRulesTest, ParalysisIgnoresResistanceAndKeepsNoUser) {
    CountingTrap* trap = MakeTrap();
    CombatMonster* monster = MakeMonster();
    // The monster is passed in, yet the buff must not keep it as its user. The 2.5 s arrive whole.
    Logic_Battle::In()->AffectStunToTrap(monster, trap, 2.5f);
    ASSERT_EQ(buffs->buffs.size(), 1u);
    const Buff::BuffBase* buff = buffs->GetBuff(Buff::Kind::Paralysis);
    ASSERT_NE(buff, nullptr);
    EXPECT_FLOAT_EQ(buff->data.duration, 2.5f);
    EXPECT_EQ(buff->data.user.Get(), nullptr);
    EXPECT_EQ(buff->data.target.Get(), trap);
    EXPECT_EQ(buff->data.bufTags, Buff::BuffTag::Timeout);

    trap->active = false;
    // The first paralysis would still be listed, so it is cleared before the call on the inactive
    // trap.
    buffs->CleanBuffs();
    Logic_Battle::In()->AffectStunToTrap(monster, trap, 2.5f);
    EXPECT_TRUE(buffs->buffs.empty());
}

TEST_F(TrapRulesTest, DamageReachesWhateverTakesItAndSkipsTheRest) {
    CountingTrap* trap = MakeTrap();
    const GD::DamagableData hit = GD::DamagableData::New(7, nullptr, GD::FxType::none, GD::DmgType::normal,
                                                         GD::RangeType::range, "fx_hit");
    Logic_Battle::In()->AffectDamage(trap, hit);
    Logic_Battle::In()->AffectDamage(buffs, hit);  // a component beside the trap
    Logic_Battle::In()->AffectDamage(stage, hit);  // nothing there takes damage
    Logic_Battle::In()->AffectDamage(nullptr, hit);
    // Two hits of 7: one given straight to the trap, one that found it through the container. The
    // stage and the null target add nothing.
    EXPECT_EQ(trap->taken, (std::vector<float>{7, 7}));
}

TEST_F(CombatRulesTest, MonsterActivesRunOnlyWhenHeldAndTheMonsterMayDecide) {
    CombatMonster* monster = MakeMonster();
    EXPECT_FALSE(Logic_Battle::In()->TryMonsterActive(monster, MonsterActiveCondition::Timer, nullptr));
    EXPECT_TRUE(journal.empty());  // no active of the condition: not even tried

    actives->has = {MonsterActiveCondition::Timer};
    battle->status.isStun = true;
    // The active is held now, so the stun is what makes this false, and it stops the try before
    // anything reaches the journal.
    EXPECT_FALSE(Logic_Battle::In()->TryMonsterActive(monster, MonsterActiveCondition::Timer, nullptr));
    EXPECT_TRUE(journal.empty());

    battle->status.isStun = false;
    battle->status.isDying = true;  // dying does not block a decision
    EXPECT_TRUE(Logic_Battle::In()->TryMonsterActive(monster, MonsterActiveCondition::Timer, nullptr));
    // One entry after three calls: the two refused ones left nothing.
    EXPECT_EQ(journal, (combattest::Journal{"active.TryActive.Timer"}));
}

}  // namespace
