// The target sensor: its filter by locate, grade and weight, the list its trigger keeps, the
// target choices, and a reused trap forgetting the monsters of its previous life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/sensing/SensingWorld.h"

namespace {

using sensingtest::SensedMonster;
using sensingtest::SensingWorld;

// Checks a trap's target sensor on a trigger box spanning x -2 to 2 and y -1 to 1, with monsters
// on 0.5 boxes moved in and out by position. The list follows physics, so a test places or moves
// monsters, steps a frame and only then reads the targets. The filter is also asked directly,
// without any trigger, and the target choices are then run on lists the trigger has filled.
// Monsters entering in separate frames give a known list order, which the tie and walking-order
// tests depend on.
class TargetCheckerTest : public SensingWorld {};

// The limit is a whole number while the weight is a float, so a case can show what happens to the
// fraction.
struct FilterCase {
    const char* name;
    LocateType locate;
    MonsterGrade grade;
    int32_t weightLimit;
    const char* rowId;
    float weight;
    bool passes;
};

TEST_F(TargetCheckerTest, TheFilterNeedsTheLocateTheGradeAndTheCutWeight) {
    // Each group varies one condition and keeps the others passing. The last three fix the weight
    // rule: 2.5 is cut to 2 and passes a limit of 2, 2 passes because the limit is inclusive, and
    // 3 fails. Grade 0 fails even under "all".
    const std::vector<FilterCase> cases = {
        {"land trap, flying monster", LocateType::land, MonsterGrade::all, 10, "m_sky", 1.0f, false},
        {"land trap, walking monster", LocateType::land, MonsterGrade::all, 10, "m_land", 1.0f, true},
        {"sky trap, walking monster", LocateType::sky, MonsterGrade::all, 10, "m_land", 1.0f, false},
        {"both, flying monster", LocateType::both, MonsterGrade::all, 10, "m_sky", 1.0f, true},
        {"both, walking monster", LocateType::both, MonsterGrade::all, 10, "m_land", 1.0f, true},
        {"NR, boss", LocateType::both, MonsterGrade::NR, 10, "m_boss", 1.0f, false},
        {"NR, normal", LocateType::both, MonsterGrade::NR, 10, "m_land", 1.0f, true},
        {"NR, rare", LocateType::both, MonsterGrade::NR, 10, "m_rare", 1.0f, true},
        {"boss only, rare", LocateType::both, MonsterGrade::boss, 10, "m_rare", 1.0f, false},
        {"all, row grade 0", LocateType::both, MonsterGrade::all, 10, "m_nograde", 1.0f, false},
        {"limit 2, weight 2.5 cut to 2", LocateType::both, MonsterGrade::all, 2, "m_land", 2.5f, true},
        {"limit 2, weight 2", LocateType::both, MonsterGrade::all, 2, "m_land", 2.0f, true},
        {"limit 2, weight 3", LocateType::both, MonsterGrade::all, 2, "m_land", 3.0f, false},
    };
    TargetChecker* checker = MakeZone({0.0f, 0.0f});
    // At x 50 the monster is far outside the zone and no frame is stepped, so the answers come
    // from the filter alone.
    SensedMonster* monster = MakeMonster("m_land", {50.0f, 0.0f});
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        checker->Bind(c.locate, c.grade, c.weightLimit);
        // Locate and grade come from the table row named by the id, so changing the id turns this
        // one monster into another kind.
        monster->id = c.rowId;
        SetWeight(monster, c.weight);
        EXPECT_EQ(checker->FilteringCondition(monster), c.passes);
    }
    EXPECT_FALSE(checker->FilteringCondition(nullptr));
}

TEST_F(TargetCheckerTest, TheTriggerListsOnlyActivatingTaggedMonstersThatPassAndCallsBack) {
    // Flyer, boss and heavy each break one part of this filter: locate, grade, and weight 3
    // against limit 2. Untagged and inactive would pass it and are kept out by the tag and
    // activity checks instead.
    TargetChecker* checker = MakeZone({0.0f, 0.0f}, LocateType::land, MonsterGrade::NR, 2);
    std::vector<Monster*> entered;
    std::vector<Monster*> left;
    checker->Activate([&](Monster* m) { entered.push_back(m); }, [&](Monster* m) { left.push_back(m); });

    SensedMonster* walker = MakeMonster("m_land", {10.0f, 0.0f});
    SensedMonster* flyer = MakeMonster("m_sky", {10.0f, 0.0f});
    SensedMonster* boss = MakeMonster("m_boss", {10.0f, 0.0f});
    SensedMonster* heavy = MakeMonster("m_land", {10.0f, 0.0f}, 3.0f);
    SensedMonster* untagged = MakeMonster("m_land", {10.0f, 0.0f}, 1.0f, "Untagged");
    SensedMonster* inactive = MakeMonster("m_land", {10.0f, 0.0f});
    // Only IsActivating turns false; the object and its collider stay enabled, so the box still
    // overlaps the zone.
    inactive->active = false;
    // This frame runs with everyone outside, so the move to x 1 is a real entry.
    harness.StepFrames(1);
    for (SensedMonster* m : {walker, flyer, boss, heavy, untagged, inactive}) MoveTo(m, {1.0f, 0.0f});
    harness.StepFrames(1);

    EXPECT_EQ(Targets(*checker), (std::vector<Monster*>{walker}));
    EXPECT_EQ(entered, (std::vector<Monster*>{walker}));

    MoveTo(walker, {10.0f, 0.0f});
    MoveTo(flyer, {10.0f, 0.0f});
    harness.StepFrames(1);
    EXPECT_TRUE(checker->targets.empty());
    EXPECT_EQ(left, (std::vector<Monster*>{walker}));  // the flyer was never a target

    // Without callbacks the list still follows the trigger.
    checker->DeActivate();
    MoveTo(walker, {1.0f, 0.0f});
    harness.StepFrames(1);
    EXPECT_EQ(Targets(*checker), (std::vector<Monster*>{walker}));
    // Still one entry: the walker came back into the list, but the callback dropped by DeActivate
    // did not run.
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(TargetCheckerTest, AMonsterThatGrewTooHeavyInsideStillLeavesTheList) {
    TargetChecker* checker = MakeZone({0.0f, 0.0f}, LocateType::both, MonsterGrade::all, 2);
    int exits = 0;
    // A null enter callback is accepted; the monster is listed without it.
    checker->Activate(nullptr, [&](Monster*) { ++exits; });
    SensedMonster* monster = MakeMonster("m_land", {1.0f, 0.0f}, 1.0f);
    harness.StepFrames(1);
    ASSERT_EQ(checker->targets.size(), 1u);

    // Weight 3 now fails the limit of 2. If leaving asked the filter again, the entry would stay
    // behind and GetNearest could still offer a monster that is gone.
    SetWeight(monster, 3.0f);  // a treasure picked up inside the zone
    MoveTo(monster, {10.0f, 0.0f});
    harness.StepFrames(1);
    EXPECT_TRUE(checker->targets.empty());
    EXPECT_EQ(checker->GetNearest({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(exits, 1);
}

TEST_F(TargetCheckerTest, AMonsterWithTwoCollidersIsListedTwiceAndLeavesOnePerCollider) {
    TargetChecker* checker = MakeZone({0.0f, 0.0f});
    SensedMonster* monster = MakeMonster("m_land", {10.0f, 0.0f});
    engine::Object* object = monster->Owner();
    // With the monster at x 0 this box spans 2.75 to 3.25, past the zone's edge at 2; offset 1
    // brings it to 0.75 to 1.25, fully inside.
    auto* second = object->AddComponent<engine::BoxCollider>(glm::vec2(0.5f), glm::vec2(3.0f, 0.0f));
    MoveTo(monster, {0.0f, 0.0f});  // the second box sits at x 3, outside the zone
    harness.StepFrames(1);
    EXPECT_EQ(checker->targets.size(), 1u);
    second->SetOffset({1.0f, 0.0f});
    harness.StepFrames(1);
    // The list holds one entry per overlapping collider, so one box leaving must remove one entry
    // and not every entry of that monster.
    EXPECT_EQ(Targets(*checker), (std::vector<Monster*>{monster, monster}));
    second->SetOffset({3.0f, 0.0f});
    harness.StepFrames(1);
    EXPECT_EQ(Targets(*checker), (std::vector<Monster*>{monster}));
}

TEST_F(TargetCheckerTest, ATrapTakenAgainFromItsPoolForgetsTheMonstersOfItsLastLife) {
    TargetChecker* checker = MakeZone({0.0f, 0.0f});
    SensedMonster* farAway = MakeMonster("m_land", {1.0f, 0.0f});
    SensedMonster* stays = MakeMonster("m_land", {-1.0f, 0.0f});
    harness.StepFrames(1);
    ASSERT_EQ(checker->targets.size(), 2u);

    // Recycled: the deactivated side hears no exit, so its list would keep both.
    engine::Object* trap = checker->Owner();
    trap->SetActive(false);
    // Moved while the trap is off, so this monster has left the zone by the time the trap senses
    // again.
    MoveTo(farAway, {40.0f, 0.0f});
    harness.StepFrames(1);
    EXPECT_EQ(checker->targets.size(), 2u);

    // Taken again: Trap::Activate binds the filter of its new row.
    trap->SetActive(true);
    checker->Bind(LocateType::both, MonsterGrade::all, 10);
    // Checked before any frame is stepped, so no stale target can be chosen between activation and
    // the next physics step.
    EXPECT_TRUE(checker->targets.empty());
    EXPECT_EQ(checker->GetNearest({0.0f, 0.0f}), nullptr);
    harness.StepFrames(1);
    EXPECT_EQ(Targets(*checker), (std::vector<Monster*>{stays}));  // sensed again, once
}

TEST_F(TargetCheckerTest, GetNearestByHorizontalDistanceKeepsTheLastEnteredOnATie) {
    TargetChecker* checker = MakeZone({0.0f, 0.0f});
    SensedMonster* first = MakeMonster("m_land", {1.0f, 0.5f});
    // Stepping between the two monsters fixes the entry order, which decides the tie at distance
    // 1.
    harness.StepFrames(1);
    SensedMonster* second = MakeMonster("m_land", {-1.0f, -0.5f});
    harness.StepFrames(1);
    ASSERT_EQ(Targets(*checker), (std::vector<Monster*>{first, second}));
    EXPECT_EQ(checker->GetNearest({0.0f, 0.0f}), second);

    // An earlier entry wins only when strictly closer; the y distance does not count.
    MoveTo(first, {0.9f, 0.9f});
    EXPECT_EQ(checker->GetNearest({0.0f, 0.0f}), first);
    // It stays in the list but is passed over while not activating.
    first->active = false;
    EXPECT_EQ(checker->GetNearest({0.0f, 0.0f}), second);
    // 999 or more apart is never chosen.
    EXPECT_EQ(checker->GetNearest({998.0f, 0.0f}), nullptr);
    // Second stands at x -1, so it is 999 away from 998 and refused, but 998.5 away from 997.5 and
    // accepted.
    EXPECT_EQ(checker->GetNearest({997.5f, 0.0f}), second);
}

TEST_F(TargetCheckerTest, TheOtherChoicesWalkTheList) {
    TargetChecker* checker = MakeZone({0.0f, 0.0f});
    EXPECT_EQ(checker->GetRandom(), nullptr);
    EXPECT_FALSE(checker->HasTargetOnRightDirection({0.0f, 0.0f}, true));
    SensedMonster* a = MakeMonster("m_land", {1.5f, 0.0f});
    SensedMonster* b = MakeMonster("m_land", {0.0f, 0.0f});
    SensedMonster* c = MakeMonster("m_land", {-0.5f, 0.8f});
    harness.StepFrames(1);
    ASSERT_EQ(checker->targets.size(), 3u);

    // Distances from x 0 are b 0, c 0.5 and a 1.5; from x 2 they are a 0.5, b 2 and c 2.5.
    EXPECT_EQ(checker->SortByDistance({0.0f, 0.0f}), (std::vector<Monster*>{b, c, a}));
    EXPECT_EQ(checker->SortByDistance({2.0f, 0.0f}), (std::vector<Monster*>{a, b, c}));
    for (int i = 0; i < 20; ++i) {
        Monster* picked = checker->GetRandom();
        EXPECT_TRUE(picked == a || picked == b || picked == c);
    }

    // Facing right needs a target strictly to the right; facing left takes one at the same x.
    struct Side {
        float x;
        bool facingRight;
        bool expected;
    };
    // The targets stand at x 1.5, 0 and -0.5. From 1.5 nothing is further right, while from 1.4
    // the one at 1.5 counts; from -0.6 nothing lies to the left.
    for (const Side& side : {Side{1.5f, true, false}, Side{1.5f, false, true}, Side{-0.5f, true, true},
                             Side{-0.6f, false, false}, Side{1.4f, true, true}}) {
        SCOPED_TRACE(side.x);
        SCOPED_TRACE(side.facingRight);
        EXPECT_EQ(checker->HasTargetOnRightDirection({side.x, 0.0f}, side.facingRight), side.expected);
    }
}

TEST_F(TargetCheckerTest, ForEachToCopyListsWalksACopyFromLastToFirst) {
    TargetChecker* checker = MakeZone({0.0f, 0.0f});
    std::vector<Monster*> walked;
    checker->ForEachToCopyLists([&](Monster* m) { walked.push_back(m); });
    EXPECT_TRUE(walked.empty());

    SensedMonster* a = MakeMonster("m_land", {1.0f, 0.0f});
    harness.StepFrames(1);
    SensedMonster* b = MakeMonster("m_land", {-1.0f, 0.0f});
    harness.StepFrames(1);
    // The action empties the list as it goes, as a kill that recycles the monster would.
    checker->ForEachToCopyLists([&](Monster* m) {
        walked.push_back(m);
        // Clearing the live list after the first call must not cut the walk short, so a is still
        // reached from the copy.
        checker->targets.clear();
    });
    EXPECT_EQ(walked, (std::vector<Monster*>{b, a}));
    EXPECT_TRUE(checker->targets.empty());

    // ForEach walks the last copy while there are targets, and nothing when there are none.
    walked.clear();
    checker->ForEach([&](Monster* m) { walked.push_back(m); });
    // The copy still holds both monsters, but the empty live list stops the walk.
    EXPECT_TRUE(walked.empty());
    // This one entry only makes the live list non-empty; the walk below still visits b and a from
    // the older copy.
    checker->targets.emplace_back(a);
    checker->ForEach([&](Monster* m) { walked.push_back(m); });
    EXPECT_EQ(walked, (std::vector<Monster*>{b, a}));
}

TEST_F(TargetCheckerTest, ADestroyedMonsterIsSkippedByEveryChoice) {
    TargetChecker* checker = MakeZone({0.0f, 0.0f});
    SensedMonster* gone = MakeMonster("m_land", {1.0f, 0.0f});
    SensedMonster* kept = MakeMonster("m_land", {-1.5f, 0.0f});
    harness.StepFrames(1);
    ASSERT_EQ(checker->targets.size(), 2u);
    checker->condiData.weight = 0;  // the leave is still taken: the filter is not asked
    // No collider stands behind this extra entry, so the box leaving does not account for it, and
    // the choices must cope with a reference whose monster is destroyed.
    checker->targets.emplace_back(gone);  // a stale duplicate that outlives its monster
    engine::Object::Destroy(gone->Owner());
    harness.StepFrames(2);

    // At distance 1 the destroyed monster would have beaten kept at 1.5, and it was the only one
    // to the right of x 0.
    EXPECT_EQ(checker->GetNearest({0.0f, 0.0f}), kept);
    EXPECT_EQ(checker->SortByDistance({0.0f, 0.0f}), (std::vector<Monster*>{kept}));
    EXPECT_FALSE(checker->HasTargetOnRightDirection({0.0f, 0.0f}, true));
    std::vector<Monster*> walked;
    checker->ForEachToCopyLists([&](Monster* m) { walked.push_back(m); });
    EXPECT_EQ(walked, (std::vector<Monster*>{kept}));
}

}  // namespace
