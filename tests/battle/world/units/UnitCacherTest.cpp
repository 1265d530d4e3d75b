// The unit cache: every kind in its own list and its typed list, removal from both, the count of
// activating units, and where loose treasure lies.
#include "battle/world/UnitCacher.h"

#include <gtest/gtest.h>

#include "battle/world/Token.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/units/UnitDoubles.h"
#include "engine/testing/Harness.h"

namespace {

using namespace unittest;

// Builds real engine objects with units on them, registers them with AddCUnit and compares what
// the cache then holds. The fixture runs Init before each test, and checks read the cache's public
// lists directly or through KindCount, which looks in the dictionary keyed by kind name, and
// TypedCount, which looks in the separate list for that kind. Units never leave by themselves:
// switching one off or marking it dead changes only the activating count, while RemoveCUnit or Fin
// takes it out.
class TestToken : public Token {
public:
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& unitId) override { id = unitId; }
};

class UnitCacherTest : public ::testing::Test {
protected:
    UnitCacherTest() { cache.Init(); }
    // Find answers null for a kind that has no list yet. That counts as 0 here, so a missing list
    // and an empty one look alike; a test that needs the difference calls Find itself.
    size_t KindCount(Unit::Kind kind) const {
        const UnitList* list = cache.dicUnits.Find(engine::ToString(kind));
        return list != nullptr ? list->size() : 0;
    }
    size_t TypedCount(Unit::Kind kind) const {
        switch (kind) {
            case Unit::Kind::monster: return cache.monsters.size();
            case Unit::Kind::trap: return cache.traps.size();
            case Unit::Kind::treasure: return cache.treasures.size();
            case Unit::Kind::token: return cache.tokens.size();
            case Unit::Kind::skillUnit: return cache.skillUnits.size();
            // The room is registered by kind only, so there is no list to read and the expected 0
            // for it is this constant.
            case Unit::Kind::treasureRoom: return 0;
        }
        return 0;
    }

    // Declared before the cache, so it is constructed first and destroyed last, and the engine
    // outlives the cache.
    engine::testing::Harness harness;
    UnitCacher cache;
};

TEST_F(UnitCacherTest, EachKindGoesToItsListAndItsTypedListButTheRoomHasNoTypedList) {
    std::vector<Unit*> units = {
        MakeMonster(),
        MakeTrap(),
        engine::Object::Create("room")->AddComponent<TreasureRoom>(),
        engine::Object::Create("treasure")->AddComponent<Treasure>(),
        engine::Object::Create("token")->AddComponent<TestToken>(),
        MakeUnit<TestUnit>(Unit::Kind::skillUnit),
    };
    for (Unit* unit : units) cache.AddCUnit(unit);

    for (Unit* unit : units) {
        SCOPED_TRACE(engine::ToString(unit->kind));
        EXPECT_EQ(KindCount(unit->kind), 1u);
        EXPECT_EQ(TypedCount(unit->kind), unit->kind == Unit::Kind::treasureRoom ? 0u : 1u);
    }
    for (Unit* unit : units) cache.RemoveCUnit(unit);
    for (Unit* unit : units) {
        SCOPED_TRACE(engine::ToString(unit->kind));
        EXPECT_EQ(KindCount(unit->kind), 0u);
        EXPECT_EQ(TypedCount(unit->kind), 0u);
    }
}

TEST_F(UnitCacherTest, TypedListsKeepRegistrationOrderAndRemovingAnAbsentUnitChangesNothing) {
    TestMonster* first = MakeMonster(glm::vec3(0.0f), "first");
    TestMonster* second = MakeMonster(glm::vec3(0.0f), "second");
    TestMonster* third = MakeMonster(glm::vec3(0.0f), "third");
    TestMonster* stranger = MakeMonster(glm::vec3(0.0f), "stranger");
    cache.AddCUnit(first);
    cache.AddCUnit(second);
    cache.AddCUnit(third);
    // The stranger was never added. Both removals run before the checks, so the result must be
    // exactly first and third, with the gap left by second closed up.
    cache.RemoveCUnit(stranger);
    cache.RemoveCUnit(second);

    // Asserted rather than expected, because the next lines index elements 0 and 1.
    ASSERT_EQ(cache.monsters.size(), 2u);
    EXPECT_EQ(cache.monsters[0].Get(), first);
    EXPECT_EQ(cache.monsters[1].Get(), third);
    EXPECT_EQ(KindCount(Unit::Kind::monster), 2u);
}

TEST_F(UnitCacherTest, LeftAliveCountsOnlyActivatingUnitsAndAnUnknownKindAnswersZero) {
    TestMonster* alive = MakeMonster();
    TestMonster* pooled = MakeMonster();
    TestMonster* dead = MakeMonster();
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (Unit* unit : {static_cast<Unit*>(alive), static_cast<Unit*>(pooled), static_cast<Unit*>(dead)})
        cache.AddCUnit(unit);
    pooled->Owner()->SetActive(false);  // back in its pool, still registered
    // The second way to stop activating: the object stays active but TestMonster::IsActivating
    // also needs isLive. Of three registered monsters one is left.
    dead->status()->isLive = false;

    EXPECT_EQ(cache.GetLeftAliveUnit(Unit::Kind::monster), 1);
    // This must come before the GetLeftAliveUnit call below, since asking for a kind creates its
    // list.
    EXPECT_EQ(cache.dicUnits.Find("token"), nullptr);
    EXPECT_EQ(cache.GetLeftAliveUnit(Unit::Kind::token), 0);
    EXPECT_NE(cache.dicUnits.Find("token"), nullptr);  // the asked-for kind now has its empty list
}

TEST_F(UnitCacherTest, OnlyALooseTreasureOnTheGroundFloorCounts) {
    struct Case {
        const char* name;
        bool carried;
        int32_t floor;
        bool expected;
    };
    // Each false case breaks one condition only: the first has floor 0 but an owner, the second
    // has no owner but floor 1.
    const Case cases[] = {
        {"carried on the ground", true, 0, false},
        {"loose on B1", false, 1, false},
        {"loose on the ground", false, 0, true},
    };
    EXPECT_FALSE(cache.IsTreasrureOnGroundFloor());  // no treasure at all
    TestMonster* carrier = MakeMonster();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Init runs again so each answer rests on that case's own treasure.
        cache.Init();
        auto* treasure = engine::Object::Create("treasure")->AddComponent<Treasure>();
        treasure->floor = c.floor;
        if (c.carried) treasure->owner = carrier;
        cache.AddCUnit(treasure);
        EXPECT_EQ(cache.IsTreasrureOnGroundFloor(), c.expected);
    }
}

TEST_F(UnitCacherTest, FinEmptiesEveryList) {
    cache.AddCUnit(MakeMonster());
    cache.AddCUnit(MakeTrap());
    cache.Fin();
    // Zero here means the kind lists themselves are gone from the dictionary, not merely emptied.
    EXPECT_EQ(cache.dicUnits.Count(), 0u);
    EXPECT_TRUE(cache.monsters.empty());
    EXPECT_TRUE(cache.traps.empty());
}

}  // namespace
