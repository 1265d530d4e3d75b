// Random draws of the rules over scripted primitives, and the math helpers.
#include "foundation/Rands.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ScriptedRandom.h"
#include "engine/testing/Harness.h"
#include "foundation/GTools.h"
#include "foundation/MathEx.h"
#include "foundation/STools.h"

namespace {

using foundation_test::ScopedScriptedRandom;

// Checks random draws in two ways. ScopedScriptedRandom replaces the primitives for its scope,
// hands out queued numbers in order and records the bounds it was asked for, so the calls must
// follow the order of the queue. Where only the set of values or rough odds matter, a fixed seed
// and many draws are used instead. The remaining tests cover rounding, cycling and circle helpers
// and a tag check on a component's object.
TEST(RandsTest, WeightedRandomIdxWalksTheRunningTotal) {
    // The running totals are 0, 3, 3, 4, and the first one to reach the draw wins. Draws 1 to 3
    // stop at index 1 and draw 4 at index 3, so a weight of 0 is never picked.
    const std::vector<int> weights = {0, 3, 0, 1};
    const int expected[] = {1, 1, 1, 3};  // draws 1..4
    for (int draw = 1; draw <= 4; ++draw) {
        SCOPED_TRACE(draw);
        ScopedScriptedRandom random;
        random->ints = {draw};
        EXPECT_EQ(Rands::WeightedRandomIdx(weights), expected[draw - 1]);
        // The draw covers 1..sum: the primitive is asked for [1, sum + 1).
        ASSERT_EQ(random->intCalls.size(), 1u);
        EXPECT_EQ(random->intCalls[0], (std::pair<int32_t, int32_t>(1, 5)));
    }
    ScopedScriptedRandom random;
    // With a total of 0 there is nothing to pick, and -1 says so. WeightedRandomItem turns the
    // same case into std::out_of_range.
    EXPECT_EQ(Rands::WeightedRandomIdx(std::vector<int>{0, 0}), -1);
    EXPECT_EQ(Rands::WeightedRandomIdx(std::vector<int>{}), -1);
    // Drops earlier records, so the check below speaks for the next call alone.
    random->intCalls.clear();
    EXPECT_EQ(Rands::WeightedRandomIdx(std::vector<int>{1}), 0);
    EXPECT_TRUE(random->intCalls.empty());  // a total of 1 draws nothing
}

TEST(RandsTest, WeightedRandomIdxOddsFollowTheWeights) {
    engine::Random::Seed(20240517u);
    std::map<int, int> hits;
    for (int i = 0; i < 4000; ++i)
        ++hits[Rands::WeightedRandomIdx(std::vector<int>{0, 3, 0, 1})];
    EXPECT_EQ(hits.count(0), 0u);
    EXPECT_EQ(hits.count(2), 0u);
    // The expected share is 3 / (3 + 1) = 0.75. The spread over 4000 draws is about 0.007, well
    // inside the margin of 0.04.
    EXPECT_NEAR(hits[1] / 4000.0, 0.75, 0.04);
}

TEST(RandsTest, PercentAtTheEnds) {
    ScopedScriptedRandom random;
    for (int draw : {1, 50, 100}) {
        SCOPED_TRACE(draw);
        // Queues one copy for each of the four calls below, so whichever of them draw see the same
        // number.
        random->ints = {draw, draw, draw, draw};
        EXPECT_FALSE(Rands::Percent(0));
        EXPECT_TRUE(Rands::Percent(100));
        EXPECT_FALSE(Rands::Percent(-5));
        EXPECT_EQ(Rands::Percent(30), draw <= 30);
    }
    EXPECT_EQ(random->intCalls.back(), (std::pair<int32_t, int32_t>(1, 101)));
    random->floats = {29.9f, 30.0f};
    // The float form is strict: 29.9 passes and 30.0 does not, while the integer form above also
    // passes when the draw equals the percentage.
    EXPECT_TRUE(Rands::PercentF(30.0f));
    EXPECT_FALSE(Rands::PercentF(30.0f));
}

TEST(RandsTest, IntegerRangesIncludeBothEnds) {
    engine::Random::Seed(7u);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(Rands::Range(5, 5), 5);
        seen.insert(Rands::Range(1, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    std::set<int> excluded;
    for (int i = 0; i < 300; ++i)
        excluded.insert(Rands::RangeEx(1, 3));
    EXPECT_EQ(excluded, (std::set<int>{1, 2}));
    const int32_t top = std::numeric_limits<int32_t>::max();
    for (int i = 0; i < 50; ++i) {
        // The upper end is itself included, and top + 1 does not fit into int32_t, so this checks
        // that the inclusive range does not wrap around.
        const int32_t value = Rands::Range(top - 1, top);
        EXPECT_TRUE(value == top - 1 || value == top);
    }
}

TEST(RandsTest, DirectionAndBoolAreOneInThree) {
    ScopedScriptedRandom random;
    // Of the draws 0, 1 and 2, only 0 gives the direction 1 or true; 1 and 2 both give -1.
    random->ints = {0, 1, 2, 0, 2};
    EXPECT_EQ(Rands::GetRandDirX(), 1);
    EXPECT_EQ(Rands::GetRandDirX(), -1);
    EXPECT_EQ(Rands::GetRandDirX(), -1);
    EXPECT_TRUE(Rands::GetRandBool());
    EXPECT_FALSE(Rands::GetRandBool());
    EXPECT_EQ(random->intCalls.back(), (std::pair<int32_t, int32_t>(0, 3)));
}

TEST(RandsTest, PicksAndCumulativeLimits) {
    ScopedScriptedRandom random;
    // Used up in call order: 2 meets the running totals 1, 2, 3 at "b", 0 is the index for
    // PickOne, and 3, 4 and 9 go to Weighted.
    random->ints = {2, 0, 3, 4, 9};
    EXPECT_EQ(Rands::WeightedRandomItem(std::vector<std::string>{"a", "b", "c"}, std::vector<int>{1, 1, 1}),
              "b");
    EXPECT_EQ(Rands::PickOne(std::vector<std::string>{"x", "y"}), "x");
    // The keys are cumulative upper limits, and the first key not below the draw wins: up to 3 is
    // "low", 4 to 8 "mid", 9 "top".
    const std::map<int32_t, std::string> limits = {{3, "low"}, {8, "mid"}, {9, "top"}};
    EXPECT_EQ(Rands::Weighted(limits), "low");  // draw 3
    EXPECT_EQ(Rands::Weighted(limits), "mid");  // draw 4
    EXPECT_EQ(Rands::Weighted(limits), "top");  // draw 9
    EXPECT_THROW(Rands::WeightedRandomItem(std::vector<int>{1}, std::vector<int>{0}), std::out_of_range);
    EXPECT_THROW(Rands::PickOne(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(Rands::Weighted(std::map<int32_t, int>{}), std::logic_error);
}

TEST(RandsTest, UniqueRangeRedrawsAndStopsWhenNothingElseExists) {
    engine::testing::Harness harness;
    ScopedScriptedRandom random;
    random->ints = {4, 4, 5};  // the primitive is asked for [3, 6)
    int32_t last = 4;
    // Both 4s equal last and are drawn again; 5 is accepted and written back to last.
    EXPECT_EQ(Rands::UniqueRange(3, 5, last), 5);
    EXPECT_EQ(last, 5);

    last = 7;
    // The range offers only the value to avoid, so it is returned with a warning instead of being
    // redrawn forever.
    EXPECT_EQ(Rands::UniqueRange(7, 7, last), 7);
    EXPECT_EQ(
        harness.LogLines().Count(engine::LogLevel::Warning, "UniqueRange(7, 7) found no value other than 7"),
        1u);
    last = 2;
    // The upper end is excluded here, which leaves 2 as the only candidate.
    EXPECT_EQ(Rands::UniqueRangeEx(2, 3, last), 2);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "UniqueRangeEx"), 1u);
}

TEST(MathExTest, RoundingAndPlacement) {
    EXPECT_EQ(MathEx::Floor(1.2345f, 2), 1.23f);
    EXPECT_EQ(MathEx::Ceil(1.2345f, 2), 1.24f);
    EXPECT_EQ(MathEx::Floor(-1.5f, 0), -2.0f);
    // An empty list gives the value that any number can replace: the smallest int for the maximum,
    // the largest for the minimum.
    EXPECT_EQ(MathEx::GetMax({}), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(MathEx::GetMin({}), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(MathEx::GetMax({3, -1, 7}), 7);
    EXPECT_EQ(MathEx::GetMin({3, -1, 7}), -1);
    EXPECT_EQ(MathEx::GetSpreadX(2, 0, 10), 0.0f);
    EXPECT_EQ(MathEx::GetSpreadX(2, 1, 10), 5.0f);
    // Adds the third argument and takes the remainder by the second: (4 + 3) % 5 = 2. The sign is
    // kept, as -7 % 3 = -1, and a cycle of 0 skips the remainder, giving 7.
    EXPECT_EQ(MathEx::AddCycle(4, 5, 3), 2);
    EXPECT_EQ(MathEx::AddCycle(-4, 3, -3), -1);
    EXPECT_EQ(MathEx::AddCycle(4, 0, 3), 7);
    EXPECT_EQ(STools::GetUICountText(12), "x12");
}

TEST(MathExTest, RandomPointsStayOnAndInsideTheCircle) {
    engine::Random::Seed(99u);
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 on = MathEx::GetRandCirclePoint(2.0f);
        EXPECT_NEAR(on.x * on.x + on.y * on.y, 4.0f, 1e-4f);
        EXPECT_EQ(on.z, 0.0f);
        const glm::vec3 in = MathEx::RandPoint({50.0f, 50.0f, 5.0f}, 3.0f);
        // Measured from the origin, so the first argument does not shift the point; the slack of
        // 1e-4 allows for float rounding.
        EXPECT_LE(in.x * in.x + in.y * in.y, 9.0f + 1e-4f);
        EXPECT_EQ(in.z, 0.0f);
    }
}

TEST(GToolsTest, IsColTestsTheColliderObjectsTag) {
    engine::testing::Harness harness;
    engine::Object* object = engine::Object::Create("monster");
    object->SetTag("Monster");
    // A plain Component is enough, because the check reads the tag of the object that owns it.
    auto* collider = object->AddComponent<engine::Component>();
    EXPECT_TRUE(GTools::IsCol(collider, "Monster"));
    EXPECT_FALSE(GTools::IsCol(collider, "Trap"));
    // A null collider counts as no match.
    EXPECT_FALSE(GTools::IsCol(nullptr, "Monster"));
}

}  // namespace
