// Eases: end points of every ease, mid values per family, the in/out mirror and the in-out halves,
// overshoot and amplitude parameters, the flash count, names.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Checks the ease functions by value and by symmetry, then their names. This list feeds the
// end-point and the name tests, so an ease missing here is skipped by both. A table of worked
// values pins single points of the curves, and a second test ties the in, out and in-out forms of
// a family to each other, which covers the stretch between those points. The last tests vary the
// optional parameters and turn names back into eases.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,      Ease::InFlash,      Ease::OutFlash,  Ease::InOutFlash,
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(Eases::ToString(ease));
        EXPECT_NEAR(Eases::Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Eases::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
        // Outside 0..1 the progress is clamped.
        EXPECT_NEAR(Eases::Evaluate(ease, -0.5f), 0.0f, 1e-6f);
        EXPECT_NEAR(Eases::Evaluate(ease, 1.5f), 1.0f, 1e-6f);
    }
}

// One expected point of a curve. Empty params leave the ease at its defaults; rows that set just
// the first parameter pass NAN for the second.
struct MidCase {
    Ease ease;
    float t;
    float expected;
    EaseParams params;
};

TEST(EaseTest, MidValuesPerFamily) {
    // In-out rows follow from the in and out forms: InOutQuad at 0.25 is half of InQuad at 0.5, so
    // 0.125. OutBack with overshoot 2 gives 1 + 0.25 * (-3 * 0.5 + 2) = 1.125. For Flash with a
    // count of 3, progress 0.5 is 1.5 flashes, halfway down the second, so 0.5.
    const std::vector<MidCase> cases = {
        {Ease::Linear, 0.3f, 0.3f, {}},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f), {}},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f), {}},
        {Ease::InOutSine, 0.25f, 0.5f - 0.5f * std::cos(0.25f * 3.14159265f), {}},
        {Ease::InQuad, 0.5f, 0.25f, {}},
        {Ease::OutQuad, 0.5f, 0.75f, {}},
        {Ease::InOutQuad, 0.25f, 0.125f, {}},
        {Ease::InOutQuad, 0.75f, 0.875f, {}},
        {Ease::InCubic, 0.5f, 0.125f, {}},
        {Ease::OutCubic, 0.5f, 0.875f, {}},
        {Ease::InOutCubic, 0.25f, 0.0625f, {}},
        {Ease::InQuart, 0.5f, 0.0625f, {}},
        {Ease::OutQuart, 0.5f, 0.9375f, {}},
        {Ease::InQuint, 0.5f, 0.03125f, {}},
        {Ease::OutQuint, 0.5f, 0.96875f, {}},
        {Ease::InOutQuint, 0.5f, 0.5f, {}},
        {Ease::InExpo, 0.5f, 0.03125f, {}},
        {Ease::OutExpo, 0.5f, 0.96875f, {}},
        {Ease::InOutExpo, 0.5f, 0.5f, {}},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f), {}},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f), {}},
        {Ease::InOutCirc, 0.5f, 0.5f, {}},
        // Back swings past the ends: below 0 on the way in, above 1 on the way out.
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f), {}},
        {Ease::OutBack, 0.5f, 1.0f + 0.25f * (-2.70158f * 0.5f + 1.70158f), {}},
        {Ease::OutBack, 0.5f, 1.125f, {2.0f, NAN}},
        {Ease::InOutBack, 0.5f, 0.5f, {}},
        {Ease::OutBounce, 0.5f, 0.765625f, {}},
        {Ease::InBounce, 0.5f, 0.234375f, {}},
        {Ease::OutElastic, 0.5f, 1.015625f, {}},
        {Ease::InElastic, 0.5f, -0.015625f, {}},
        {Ease::InOutElastic, 0.5f, 0.5f, {}},
        // Three flashes: up to the end, back to the start, up again.
        {Ease::Flash, 1.0f / 3.0f, 1.0f, {3.0f, NAN}},
        {Ease::Flash, 0.5f, 0.5f, {3.0f, NAN}},
        {Ease::Flash, 2.0f / 3.0f, 0.0f, {3.0f, NAN}},
    };
    for (const MidCase& c : cases) {
        SCOPED_TRACE(std::string(Eases::ToString(c.ease)) + " at " + std::to_string(c.t));
        // The tolerance is absolute and wide enough for float error in the sines, roots and
        // powers.
        EXPECT_NEAR(Eases::Evaluate(c.ease, c.t, c.params), c.expected, 1e-4f);
    }
}

TEST(EaseTest, InIsTheMirrorOfOutAndInOutIsMadeOfHalves) {
    struct Family {
        Ease in, out, inOut;
    };
    // Elastic and flash eases aren't in this list, so neither the mirror nor the halves rule is
    // checked for them.
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(Eases::ToString(f.in));
        // Samples run from 0.05 in steps of 0.1, staying off the two ends, which have their own
        // test.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // Turning the out curve by half a turn gives the in curve. For quad at t = 0.25:
            // 0.0625 = 1 - 0.9375.
            EXPECT_NEAR(Eases::Evaluate(f.in, t), 1.0f - Eases::Evaluate(f.out, 1.0f - t), 1e-5f) << t;
            // Only the halves check is skipped; the mirror check above has already run for the
            // back family.
            if (f.in == Ease::InBack) continue;  // the in-out back widens its overshoot
            const float half = t * 0.5f;
            // The first half of the in-out curve is the in curve at half size: for quad at t =
            // 0.5, the value at 0.25 is 0.5 * 0.25 = 0.125.
            EXPECT_NEAR(Eases::Evaluate(f.inOut, half), 0.5f * Eases::Evaluate(f.in, t), 1e-5f) << t;
            // The second half is the first one turned about the middle, so with the same t the
            // value at 0.75 is 1 - 0.125 = 0.875.
            EXPECT_NEAR(Eases::Evaluate(f.inOut, 1.0f - half), 1.0f - 0.5f * Eases::Evaluate(f.in, t), 1e-5f)
                << t;
        }
    }
}

TEST(EaseTest, ElasticAmplitudeAndFlashCountChangeTheShape) {
    // A larger amplitude swings further past the end.
    float plain = 0;
    float wide = 0;
    // The scan keeps the highest value of each curve, as the end value is 1 for both and would not
    // show the amplitude.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        plain = std::max(plain, Eases::Evaluate(Ease::OutElastic, t));
        wide = std::max(wide, Eases::Evaluate(Ease::OutElastic, t, {2.0f, NAN}));
    }
    EXPECT_GT(plain, 1.0f);
    EXPECT_GT(wide, plain);
    // An even number of flashes ends back on the start value, an odd one on the end value.
    EXPECT_NEAR(Eases::Evaluate(Ease::Flash, 1.0f, {2.0f, NAN}), 0.0f, 1e-6f);
    // The odd count still ends on 1 when a period is given as well.
    EXPECT_NEAR(Eases::Evaluate(Ease::Flash, 1.0f, {15.0f, 1.0f}), 1.0f, 1e-6f);
    // A positive period lifts the low points towards the end.
    EXPECT_GT(Eases::Evaluate(Ease::Flash, 2.0f / 3.0f, {3.0f, 1.0f}), 0.5f);
}

TEST(EaseTest, NamesRoundTripWithoutCase) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(Eases::ToString(ease));
        // TryParse returns an optional, so a name that isn't recognised fails this comparison too.
        EXPECT_EQ(Eases::TryParse(Eases::ToString(ease)), ease);
    }
    EXPECT_EQ(Eases::TryParse("outback"), Ease::OutBack);
    // The whole name must match; a valid name followed by more letters is refused, and so is an
    // empty text.
    EXPECT_FALSE(Eases::TryParse("OutBackish").has_value());
    EXPECT_FALSE(Eases::TryParse("").has_value());
}

}  // namespace
}  // namespace engine
