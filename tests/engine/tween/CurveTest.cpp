// Keyed curves: straight lines, tangents, steps, holding outside the keys, reading from JSON, and
// a curve used as a tween's ease.
#include "engine/tween/Curve.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

TEST(CurveTest, KeysWithoutTangentsAreJoinedByStraightLines) {
    Curve curve = Curve::Polyline({{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 0.0f);  // held before the first key
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 0.0f);   // and after the last
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.5f), 0.0f);
}

TEST(CurveTest, FlatTangentsEaseInAndOutAndStepsHold) {
    Curve smooth({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);  // slow start
    EXPECT_GT(smooth.Evaluate(0.9f), 0.9f);  // slow end
    Curve steps = Curve::Steps({{0.0f, 1.0f}, {1.0f, 5.0f}});
    EXPECT_FLOAT_EQ(steps.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(steps.Evaluate(1.0f), 5.0f);
}

TEST(CurveTest, ReadsBothKeyFormsAndRefusesBadOnes) {
    std::string error;
    auto curve =
        Curve::FromJson(*ParseJson(R"({"keys": [{"time": 1, "value": 2, "inTangent": 0, "outTangent": 0},
                                                        [0, 0], [2, 4, "step", "step"]]})"),
                        &error);
    ASSERT_TRUE(curve) << error;
    ASSERT_EQ(curve->Keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve->Keys()[0].time, 0.0f);  // sorted
    EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(1.5f), curve->Evaluate(1.9f));  // the step holds until the last key
    const char* bad[] = {R"({})",         R"({"keys": []})",  R"([[0]])",
                         R"([["a", 1]])", R"([{"time": 0}])", R"([[0, 1, "x", 0]])",
                         R"(3)"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        error.clear();
        EXPECT_FALSE(Curve::FromJson(*ParseJson(text), &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(CurveTest, ACurveShapesATweenOverItsOwnTimeRange) {
    testing::Harness harness;
    float value = 0;
    // Authored over 0..2: read as the whole tween.
    Tween::Float([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .SetEase(Curve::Polyline({{0.0f, 0.0f}, {1.0f, 0.8f}, {2.0f, 1.0f}}));
    harness.StepFrames(30);
    EXPECT_NEAR(value, 8.0f, 1e-3f);
    harness.StepFrames(30);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

}  // namespace
}  // namespace engine
