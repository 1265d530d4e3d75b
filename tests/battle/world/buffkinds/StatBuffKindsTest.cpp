// The stat buffs: what each kind adds to which buff value, renewal with another power, removal
// taking back exactly what was added, and the wind's choice made once at activation.
#include <gtest/gtest.h>

#include "battle/world/Buff/BuffKinds.h"
#include "battle/world/Buff/DmgTr.h"
#include "battle/world/Buff/DmgVenom.h"
#include "battle/world/Buff/Markers.h"
#include "battle/world/Buff/MonsterStatBuffs.h"
#include "battle/world/Buff/Paralysis.h"
#include "battle/world/Buff/TrapStatBuffs.h"
#include "battle/world/Buff/Wind.h"
#include "battle/world/buffkinds/BuffKindsWorld.h"

namespace buffkindstest {
namespace {

using Buff::Kind;

// Each row pairs a kind with a check for its class. The check is a dynamic_cast, so it also
// accepts a class derived from the one named. Buffs are made straight through AddFactory, without
// a container taking them.
TEST_F(BuffKindsWorld, EveryKindMakesItsOwnClass) {
    MakeMonster();
    struct Case {
        Kind kind;
        bool (*isClass)(const Buff::BuffBase*);
    };
    const Case cases[] = {
        {Kind::Slow, [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::Slow*>(b) != nullptr; }},
        {Kind::Shock, [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::Shock*>(b) != nullptr; }},
        {Kind::Freeze,
         [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::Freeze*>(b) != nullptr; }},
        {Kind::Wind, [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::Wind*>(b) != nullptr; }},
        {Kind::DmgVenom,
         [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::DmgVenom*>(b) != nullptr; }},
        {Kind::DmgTr, [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::DmgTr*>(b) != nullptr; }},
        {Kind::SlowTr,
         [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::SlowTr*>(b) != nullptr; }},
        {Kind::MovSpdUp,
         [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::MovSpdUp*>(b) != nullptr; }},
        {Kind::AtkUp, [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::AtkUp*>(b) != nullptr; }},
        {Kind::AtkSpdUp,
         [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::AtkSpdUp*>(b) != nullptr; }},
        {Kind::Paralysis,
         [](const Buff::BuffBase* b) { return dynamic_cast<const Buff::Paralysis*>(b) != nullptr; }},
    };
    // A new Kind stops the build here until the table grows with it. Only the number of rows is
    // compared, so a kind listed twice would hide a missing one.
    static_assert(std::size(cases) == kKinds);
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.kind));
        Buff::BuffBase* made = Buff::BuffBase::AddFactory(monster, c.kind);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(c.isClass(made));
        // Each buff is destroyed before the next is made, so they do not pile up on the one
        // monster.
        engine::Component::Destroy(made);
    }
    // A second registration keeps the classes and still reports every kind covered.
    EXPECT_TRUE(Buff::RegisterKinds());
}

// Activation adds the power, a renewal with another power holds only the new one, removal leaves 0.
TEST_F(BuffKindsWorld, StatBuffsNeverDriftOnRenewal) {
    struct Case {
        Kind kind;
        bool onTrap;
        STAT stat;
    };
    const Case cases[] = {
        {Kind::Slow, false, STAT::Slow},       {Kind::SlowTr, false, STAT::Slow},
        {Kind::MovSpdUp, false, STAT::MovSpd}, {Kind::AtkUp, true, STAT::Atk},
        {Kind::AtkSpdUp, true, STAT::AtkSpd},
    };
    // One monster and one trap serve all rows. Slow and SlowTr share STAT::Slow, so the second
    // starts from 0 only because the first took everything back.
    MakeMonster();
    MakeTrap();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.kind));
        BuffContainer* buffs = c.onTrap ? static_cast<BuffContainer*>(trapBuffs) : monsterBuffs;
        // The trap and monster pointers do not convert to each other, so one side is cast to Actor
        // to give the conditional a common type.
        Actor* target = c.onTrap ? static_cast<Actor*>(trap) : monster;
        // Reads the value afresh on each call, so the same expression serves after activation,
        // renewal and removal.
        auto value = [&] { return c.onTrap ? TrapBuff(c.stat) : MonsterBuff(c.stat); };

        Buff::BuffBase* buff = buffs->TakeBuff(Record(c.kind, target, 20.0f, 5.0f, trapA));
        ASSERT_NE(buff, nullptr);
        EXPECT_FLOAT_EQ(value(), 20.0f);
        // The same buff object must come back, now holding 5. Adding the new power on top would
        // give 25, and taking back the first power on removal would leave 5 - 20 = -15 instead of
        // 0.
        EXPECT_EQ(buffs->TakeBuff(Record(c.kind, target, 5.0f, 5.0f, trapA)), buff);
        EXPECT_FLOAT_EQ(value(), 5.0f);
        EXPECT_FLOAT_EQ(buff->data.power, 5.0f);
        buff->Remove();
        EXPECT_FLOAT_EQ(value(), 0.0f);
    }
}

// The buff values reach the computed stats: a slow of 50 halves the speed, and its end restores it.
TEST_F(BuffKindsWorld, SlowRecomputesTheMonsterSpeed) {
    MakeMonster();
    // This is the computed stat, not the buff value that MonsterBuff reads. It is taken before the
    // slow so that the end can be compared with it.
    const float speed = monster->battle->stats->stats.Get(STAT::MovSpd);
    // With a speed of 0 both comparisons below would hold whatever the slow did.
    ASSERT_GT(speed, 0.0f);
    Buff::BuffBase* slow = monsterBuffs->TakeBuff(Record(Kind::Slow, monster, 50.0f, 5.0f, trapA));
    EXPECT_FLOAT_EQ(monster->battle->stats->stats.Get(STAT::MovSpd), speed * 0.5f);
    slow->Remove();
    EXPECT_FLOAT_EQ(monster->battle->stats->stats.Get(STAT::MovSpd), speed);
}

// Both records carry the Duplicate tag and name different givers, so they become two buffs: 20 +
// 10 = 30. Removing the stronger leaves exactly 10, and emptying the container brings the value to
// 0.
TEST_F(BuffKindsWorld, DuplicateSlowsAddUpAndEachTakesBackItsOwn) {
    MakeMonster();
    const auto tags = Buff::BuffTag::Timeout | Buff::BuffTag::Duplicate;
    Buff::BuffBase* strong = monsterBuffs->TakeBuff(Record(Kind::Slow, monster, 20.0f, 5.0f, trapA, 0, tags));
    Buff::BuffBase* weak = monsterBuffs->TakeBuff(Record(Kind::Slow, monster, 10.0f, 5.0f, trapB, 0, tags));
    ASSERT_NE(strong, weak);
    EXPECT_FLOAT_EQ(MonsterBuff(STAT::Slow), 30.0f);
    strong->Remove();
    EXPECT_FLOAT_EQ(MonsterBuff(STAT::Slow), 10.0f);
    monsterBuffs->CleanBuffs();
    EXPECT_FLOAT_EQ(MonsterBuff(STAT::Slow), 0.0f);
}

// Nobody calls Remove here: the container, ticked every frame, must end the buff itself. The
// checks fall on either side of its 0.5 s, at 0.4 s and 0.6 s.
TEST_F(BuffKindsWorld, TimedOutStatBuffTakesItsPowerBack) {
    MakeMonster();
    monsterBuffs->TakeBuff(Record(Kind::MovSpdUp, monster, 30.0f, 0.5f, trapA));
    harness.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(MonsterBuff(STAT::MovSpd), 30.0f);
    harness.StepSeconds(0.2);
    EXPECT_EQ(monsterBuffs->GetBuff(Kind::MovSpdUp), nullptr);
    EXPECT_FLOAT_EQ(MonsterBuff(STAT::MovSpd), 0.0f);
}

// A positive power blows to the right and a negative one to the left. Facing along with it gives
// Boost, facing against it gives Slow, and either value receives the size of the power without its
// sign, so -3 also adds 3.
TEST_F(BuffKindsWorld, WindChoosesByFacingOnceAtActivation) {
    struct Case {
        const char* name;
        bool facingRight;
        float power;
        STAT expected;
        STAT untouched;
    };
    const Case cases[] = {
        {"right with the wind", true, 3.0f, STAT::Boost, STAT::Slow},
        {"left against the wind", false, 3.0f, STAT::Slow, STAT::Boost},
        {"left with a leftward wind", false, -3.0f, STAT::Boost, STAT::Slow},
        {"right against a leftward wind", true, -3.0f, STAT::Slow, STAT::Boost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new monster for each row, so that nothing an earlier wind added can reach the
        // untouched value.
        MakeMonster();
        // Must come before TakeBuff, since the facing is read when the buff activates.
        monster->facingRight = c.facingRight;
        auto* wind =
            dynamic_cast<Buff::Wind*>(monsterBuffs->TakeBuff(Record(Kind::Wind, monster, c.power, 5.0f)));
        ASSERT_NE(wind, nullptr);
        EXPECT_FLOAT_EQ(MonsterBuff(c.expected), 3.0f);
        EXPECT_FLOAT_EQ(MonsterBuff(c.untouched), 0.0f);

        // Turning round afterwards changes nothing, and a renewal keeps the stat chosen.
        monster->facingRight = !c.facingRight;
        // The sign stays and the size doubles, so the value goes from 3 to 6 rather than to 9. Had
        // the wind chosen again, the reversed facing would have moved the power to the other stat.
        monsterBuffs->TakeBuff(Record(Kind::Wind, monster, c.power * 2.0f, 5.0f));
        EXPECT_EQ(wind->stat(), c.expected);
        EXPECT_FLOAT_EQ(MonsterBuff(c.expected), 6.0f);
        EXPECT_FLOAT_EQ(MonsterBuff(c.untouched), 0.0f);

        wind->Remove();
        EXPECT_FLOAT_EQ(MonsterBuff(c.expected), 0.0f);
    }
}

// A power of 0 has no direction, so the buff becomes active without choosing between Boost and
// Slow.
TEST_F(BuffKindsWorld, CalmWindOnlyActivates) {
    MakeMonster();
    auto* wind = dynamic_cast<Buff::Wind*>(monsterBuffs->TakeBuff(Record(Kind::Wind, monster, 0.0f, 5.0f)));
    ASSERT_NE(wind, nullptr);
    EXPECT_TRUE(wind->isActivated);
    EXPECT_FLOAT_EQ(MonsterBuff(STAT::Boost), 0.0f);
    EXPECT_FLOAT_EQ(MonsterBuff(STAT::Slow), 0.0f);
    // It gets a direction at its first real push, and gives it back on removal.
    monsterBuffs->TakeBuff(Record(Kind::Wind, monster, 2.0f, 5.0f));
    // The monster faces right by default and 2 blows to the right, so the push lands in Boost.
    EXPECT_FLOAT_EQ(MonsterBuff(STAT::Boost), 2.0f);
    wind->Remove();
    EXPECT_FLOAT_EQ(MonsterBuff(STAT::Boost), 0.0f);
}

// The records have no power, so all there is to see is that the buff is active and then gone. Each
// lasts 0.2 s and is looked for again after 0.25 s, by kind and not through the old pointer.
TEST_F(BuffKindsWorld, MarkersOnlyMarkUntilTheyRunOut) {
    MakeMonster();
    for (const Kind kind : {Kind::Shock, Kind::Freeze}) {
        SCOPED_TRACE(engine::EnumName(kind));
        Buff::BuffBase* marker = monsterBuffs->TakeBuff(Record(kind, monster, 0.0f, 0.2f));
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->isActivated);
        harness.StepSeconds(0.25);
        EXPECT_EQ(monsterBuffs->GetBuff(kind), nullptr);
    }
    // Checked once after both kinds have run out, so neither may have dealt damage at any point.
    EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace buffkindstest
