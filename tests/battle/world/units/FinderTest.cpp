// The finder: its filters (kind, activity, floor, side, direction, locate, rectangles with
// inclusive edges), the tie-breaks of the nearest and farthest searches, the shared result list,
// and the search along the way path.
#include "battle/world/Finder.h"

#include <gtest/gtest.h>

#include "battle/world/units/UnitDoubles.h"
#include "engine/testing/Harness.h"

namespace {

using namespace unittest;

// The finder is given the address of the list once, so units added, removed or destroyed later are
// seen without another Init. Being declared after the list, it is also destroyed before it.
class FinderTest : public ::testing::Test {
protected:
    FinderTest() { finder.Init(&units); }

    // Appends to the end of the list, so the order of the Add calls is the order that decides
    // ties.
    TestUnit* Add(glm::vec3 position, Unit::Kind kind = Unit::Kind::monster, int32_t floor = 0,
                  const std::string& name = "unit") {
        TestUnit* unit = MakeUnit<TestUnit>(kind, position, name);
        unit->floor = floor;
        units.emplace_back(unit);
        return unit;
    }

    engine::testing::Harness harness;
    UnitList units;
    Finder finder;
};

// Both units are 2 away from the origin, left being first in the list. The searches with a
// distance keep the first they meet, while those without one let an equal later unit replace it.
// The farthest search keeps the first as well.
TEST_F(FinderTest, NearestInXKeepsTheEarlierOfATieAndNearestTakesTheLater) {
    TestUnit* left = Add({-2, 0, 0}, Unit::Kind::monster, 0, "left");
    TestUnit* right = Add({2, 0, 0}, Unit::Kind::monster, 0, "right");
    const glm::vec3 origin(0.0f);

    EXPECT_EQ(finder.GetNearestUnitInDistanceX(Unit::Kind::monster, origin, 5.0f), left);
    EXPECT_EQ(finder.GetNearestUnitInDistance(Unit::Kind::monster, origin, 5.0f), left);
    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::monster, origin), right);
    EXPECT_EQ(finder.GetNearestUnitInScreen(Unit::Kind::monster, origin, GameRect::Get()), right);
    EXPECT_EQ(finder.GetFarthestUnit(Unit::Kind::monster, origin, nullptr), left);
}

// The two units that must be passed over are nearer than the right one: the trap at 0.5 and the
// inactive monster at 0.2, against 1. A search without either filter would return the wrong unit.
TEST_F(FinderTest, CandidatesAreOfTheKindAndActivatingExceptForTheDeadOkList) {
    TestUnit* monster = Add({1, 0, 0});
    Add({0.5f, 0, 0}, Unit::Kind::trap);
    TestUnit* pooled = Add({0.2f, 0, 0});
    pooled->active = false;

    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::monster, glm::vec3(0.0f)), monster);
    EXPECT_EQ(finder.GetUnitsInDistance(Unit::Kind::monster, glm::vec3(0.0f), 5.0f).size(), 1u);
    // Counts the inactive monster too, but still not the trap: the kind filter holds here as well.
    EXPECT_EQ(finder.GetUnitsInDistanceDeadOk(Unit::Kind::monster, glm::vec3(0.0f), 5.0f, LocateType::land).size(),
              2u);
    // Only one monster qualifies, so the random choice has a single possible result.
    EXPECT_EQ(finder.GetRandomUnit(Unit::Kind::monster), monster);
    EXPECT_EQ(finder.GetRandomUnit(Unit::Kind::token), nullptr);
}

TEST_F(FinderTest, ARectangleHoldsItsEdgesAndNothingBeyond) {
    const GameRect rect = GameRect::Get();
    struct Case {
        glm::vec3 point;
        bool inside;
    };
    // The rectangle runs from -5.4 to 5.4 in x and from -6 to 9.5 in y. Points on its edges and on
    // two of its corners are inside; those 0.01 further out are not.
    const Case cases[] = {
        {{-5.4f, 0, 0}, true},   {{5.4f, 0, 0}, true},    {{0, 9.5f, 0}, true},   {{0, -6.0f, 0}, true},
        {{-5.4f, 9.5f, 0}, true}, {{5.4f, -6.0f, 0}, true}, {{-5.41f, 0, 0}, false}, {{5.41f, 0, 0}, false},
        {{0, 9.51f, 0}, false},   {{0, -6.01f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        // Leaves the list with just this row's unit, so the random pick is either that unit or
        // null.
        units.clear();
        TestUnit* unit = Add(c.point);
        EXPECT_EQ(finder.IsUnitInGameView(Unit::Kind::monster, rect), c.inside);
        EXPECT_EQ(finder.GetRandomUnitInGameView(Unit::Kind::monster, rect), c.inside ? unit : nullptr);
    }
}

// The finder keeps the list's units by kind between queries: every change of the list shows in
// the next query, also one that leaves its length as it was.
TEST_F(FinderTest, QueriesFollowEveryChangeOfTheList) {
    const glm::vec3 origin(0.0f);
    TestUnit* first = Add({1, 0, 0});
    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::monster, origin), first);
    // Asks for a kind that has no unit yet, so a remembered empty answer would show up when the
    // trap is added below.
    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::trap, origin), nullptr);

    units.clear();
    // The list holds one unit before and after. Noticing changes by length alone would still give
    // the first.
    TestUnit* second = Add({2, 0, 0});
    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::monster, origin), second) << "same length, other unit";

    TestUnit* trap = Add({3, 0, 0}, Unit::Kind::trap);
    TestUnit* nearer = Add({0.5f, 0, 0});
    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::trap, origin), trap);
    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::monster, origin), nearer);

    // The list is second, trap, nearer at this point, hence index 2. With nearer gone, second at 2
    // is the closest monster again.
    units.erase(units.begin() + 2);  // nearer
    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::monster, origin), second);

    TestUnit* last = Add({1.5f, 0, 0});
    // The entry stays in the list; only its object is destroyed. The query for the whole list
    // proves the point: second stood at 2, well within 10, and yet only last is returned.
    engine::Object::Destroy(second->Owner());
    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::monster, origin), last) << "a destroyed unit reads as gone";
    EXPECT_EQ(finder.GetUnitsInDistanceX(Unit::Kind::monster, origin, 10.0f), (Finder::Units{last}));
}

// The unit is 1000 away. The cap holds even where the caller allows 5000, and also for the search
// that takes no distance.
TEST_F(FinderTest, NearestSearchesNeverReachBeyond999Units) {
    Add({1000, 0, 0});
    const glm::vec3 origin(0.0f);
    EXPECT_EQ(finder.GetNearestUnitInDistanceX(Unit::Kind::monster, origin, 5000.0f), nullptr);
    EXPECT_EQ(finder.GetNearestUnitInDistance(Unit::Kind::monster, origin, 5000.0f), nullptr);
    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::monster, origin), nullptr);
    EXPECT_EQ(finder.GetNearestUnitWithoutIgnore(Unit::Kind::monster, origin, nullptr, 5000.0f), nullptr);
}

// A unit has to be farther than zero to be chosen, so one at the point itself counts for nothing,
// even as the only candidate.
TEST_F(FinderTest, FarthestNeverChoosesAUnitStandingAtThePoint) {
    TestUnit* here = Add({3, 1, 0});
    EXPECT_EQ(finder.GetFarthestUnit(Unit::Kind::monster, glm::vec3(3, 1, 0), nullptr), nullptr);
    TestUnit* away = Add({5, 1, 0});
    EXPECT_EQ(finder.GetFarthestUnit(Unit::Kind::monster, glm::vec3(3, 1, 0), nullptr), away);
    // With the unit 2 away ignored, only the one at the point is left, and the answer is null
    // again.
    EXPECT_EQ(finder.GetFarthestUnit(Unit::Kind::monster, glm::vec3(3, 1, 0), Finder::Units{away}), nullptr);
    (void)here;
}

// The list queries return a reference to a list inside the finder. A caller that needs a result
// beyond the next query must copy it.
TEST_F(FinderTest, EveryListQueryRefillsTheOneSharedList) {
    TestUnit* near = Add({1, 0, 0});
    TestUnit* far = Add({4, 0, 0});
    const Finder::Units& first = finder.GetUnitsInDistanceX(Unit::Kind::monster, glm::vec3(0.0f), 10.0f);
    ASSERT_EQ(first.size(), 2u);
    // The return value is dropped on purpose: the effect is seen through the reference taken
    // before. Only the unit at 1 lies within 2.
    finder.GetUnitsInDistanceX(Unit::Kind::monster, glm::vec3(0.0f), 2.0f);
    EXPECT_EQ(first, Finder::Units{near});  // the caller's reference now shows the second answer
    // The vector gives the reach to each side: the unit at (4, 0) is 0.5 below the point, just on
    // the edge, and counts. The one at x 1 is 3 away.
    finder.GetUnitsInDistanceXY(Unit::Kind::monster, glm::vec3(4, 0.5f, 0), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(first, Finder::Units{far});
}

// Three units share B1 at x -1, 0 and 1, and a fourth stands on B2 at the same place as the right
// one, so only the floor tells those two apart.
TEST_F(FinderTest, FloorSideDirectionAndLocateFilters) {
    TestUnit* leftB1 = Add({-1, 0, 0}, Unit::Kind::monster, 1, "leftB1");
    TestUnit* atB1 = Add({0, 0, 0}, Unit::Kind::monster, 1, "atB1");
    TestUnit* rightB1 = Add({1, 0, 0}, Unit::Kind::monster, 1, "rightB1");
    TestUnit* rightB2 = Add({1, 0, 0}, Unit::Kind::monster, 2, "rightB2");
    rightB1->locate = LocateType::sky;
    const glm::vec3 origin(0.0f);

    // A side filter keeps the units at pos on both sides.
    EXPECT_EQ(finder.GetUnitsInDistance(Unit::Kind::monster, origin, 5.0f, true, 1), (Finder::Units{atB1, rightB1}));
    EXPECT_EQ(finder.GetUnitsInDistance(Unit::Kind::monster, origin, 5.0f, false, 1), (Finder::Units{leftB1, atB1}));
    // The unit at 0 passes the side and floor filters but is not a flying one, which leaves just
    // the right unit.
    EXPECT_EQ(finder.GetUnitsInDistanceX(Unit::Kind::monster, origin, 5.0f, true, LocateType::sky, 1),
              Finder::Units{rightB1});
    // A direction of -1 keeps units not right of me; any other value only those strictly right.
    const engine::Transform& me = atB1->Owner()->Tf();
    // The unit whose transform is passed is itself part of the result here, since it is not right
    // of itself; with direction 1 it drops out.
    EXPECT_EQ(finder.GetUnitsInDistanceX(Unit::Kind::monster, origin, 5.0f, 1, me, -1), (Finder::Units{leftB1, atB1}));
    EXPECT_EQ(finder.GetUnitsInDistanceX(Unit::Kind::monster, origin, 5.0f, 1, me, 1), Finder::Units{rightB1});
    EXPECT_EQ(finder.GetUnitsInDistanceX(Unit::Kind::monster, origin, 5.0f, 2), Finder::Units{rightB2});
    // The near band leaves out what is closer than nearExpDistance.
    EXPECT_EQ(finder.GetUnitsInDistanceXNotToNear(Unit::Kind::monster, origin, 5.0f, true, 1, 0.5f),
              Finder::Units{rightB1});
    // Searches from the unit at 0 towards the right on B1. It returns neither that unit itself nor
    // the one on B2 at the same x.
    EXPECT_EQ(finder.GetHittableInDistanceXWithDirFloor(Unit::Kind::monster, *atB1, 5.0f, 1), rightB1);
    // From x 0.9 the only B1 unit to the right is the one at 1, and that one flies, so asking for
    // land leaves nothing.
    EXPECT_EQ(finder.GetNearestUnitInDistanceX(Unit::Kind::monster, glm::vec3(0.9f, 0, 0), 5.0f, true, 1,
                                               LocateType::land),
              nullptr);
}

// The units are 1 and 3 away. With the nearer one ignored, a limit of 2 finds nothing, while a
// limit of 3 still takes the unit lying exactly on it.
TEST_F(FinderTest, IgnoredUnitsAndTheDistanceLimit) {
    TestUnit* near = Add({1, 0, 0});
    TestUnit* far = Add({3, 0, 0});
    const glm::vec3 origin(0.0f);
    EXPECT_EQ(finder.GetNearestUnit(Unit::Kind::monster, origin, near), far);
    EXPECT_EQ(finder.GetNearestUnitWithoutIgnore(Unit::Kind::monster, origin, near, 2.0f), nullptr);
    EXPECT_EQ(finder.GetNearestUnitWithoutIgnore(Unit::Kind::monster, origin, near, 3.0f), far);
    EXPECT_EQ(finder.GetNearestUnitWithoutIgnores(Unit::Kind::monster, origin, Finder::Units{near, far}, 10.0f),
              nullptr);
    // The rectangle covers x 2 to 4 and y -1 to 1. It leaves out the nearer unit at 1 although
    // nothing is ignored, so the farther one wins.
    EXPECT_EQ(finder.GetNearestUnitWithoutIgnores(Unit::Kind::monster, origin, Finder::Units{},
                                                  10.0f, GameRect{2, 4, 1, -1}),
              far);
    // The list form looks at every unit given, active or not.
    near->active = false;
    // Called on the class, without a finder or its list: the units passed in are the only
    // candidates.
    EXPECT_EQ(Finder::GetNearestUnit(Finder::Units{far, near}, origin), near);
}

// The floor is compared before the place on it. The B2 treasure at -4 is first on its own floor,
// yet it loses to both on B1.
TEST_F(FinderTest, AlongTheWayTheShallowestFloorWinsThenTheFirstMetOnIt) {
    Add({1, 0, 0}, Unit::Kind::treasure, 1, "B1 at 1");
    // Added after the one at 1, so it wins by its place on the way and not by its place in the
    // list.
    TestUnit* b1At3 = Add({3, 0, 0}, Unit::Kind::treasure, 1, "B1 at 3");
    Add({-4, 0, 0}, Unit::Kind::treasure, 2, "B2");
    // B1 is walked right to left: the rightmost is met first.
    EXPECT_EQ(finder.GetNearestUnitByWayAtStartPoint(Unit::Kind::treasure), b1At3);

    units.clear();
    // Shares x -2 with the next unit, so the order in the list has to decide between them; the one
    // at 2 is met later on this floor.
    TestUnit* b2Left = Add({-2, 0, 0}, Unit::Kind::treasure, 2, "B2 at -2");
    Add({-2, 0, 0}, Unit::Kind::treasure, 2, "B2 at -2 too");
    Add({2, 0, 0}, Unit::Kind::treasure, 2, "B2 at 2");
    // B2 is walked left to right: the leftmost, and of a tie the earlier.
    EXPECT_EQ(finder.GetNearestUnitByWayAtStartPoint(Unit::Kind::treasure), b2Left);

    units.clear();
    EXPECT_EQ(finder.GetNearestUnitByWayAtStartPoint(Unit::Kind::treasure), nullptr);
}

}  // namespace
