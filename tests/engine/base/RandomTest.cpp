// Random generators: the fixed sequence for a seed, the range mappings at their ends, the spread
// of the draws, the global generator and the clock seed.
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <map>

#include "engine/core/DeviceClock.h"

namespace engine {
namespace {

// Feeds chosen raw bits to the mappings and counts how many were taken.
class ScriptedBits : public RandomGenerator {
public:
    ScriptedBits(std::initializer_list<uint32_t> bits) : bits_(bits) {}
    uint32_t NextBits() override {
        if (bits_.empty()) {
            ADD_FAILURE() << "a draw took more bits than scripted";
            return 0;
        }
        const uint32_t next = bits_.front();
        bits_.pop_front();
        ++taken_;
        return next;
    }
    int Taken() const { return taken_; }
    bool Spent() const { return bits_.empty(); }

private:
    std::deque<uint32_t> bits_;
    int taken_ = 0;
};

constexpr uint32_t AllBits = 0xFFFFFFFFu;

TEST(RandomTest, BitSequenceIsTheStandardMersenneTwister) {
    RandomGenerator generator;
    EXPECT_EQ(generator.NextBits(), 3499211612u);
    for (int i = 2; i < 10000; ++i)
        generator.NextBits();
    EXPECT_EQ(generator.NextBits(), 4123659995u);  // the 10000th value the C++ standard fixes
}

TEST(RandomTest, SeedGivesTheSameDrawsOnEveryMachine) {
    // Expected values from an independent implementation of the generator and the mapping.
    RandomGenerator generator(42);
    const int32_t expected[] = {37, 79, 95, 18, 73, 77, 59, 59};
    for (int32_t value : expected)
        EXPECT_EQ(generator.Range(0, 100), value);

    generator.Seed(2024);
    const float expectedValues[] = {9865246.0f, 12702925.0f, 11729098.0f, 12394122.0f};
    for (float steps : expectedValues)
        EXPECT_EQ(generator.Value(), steps / 16777215.0f);

    generator.Seed(42);
    EXPECT_EQ(generator.Range(-50, 50), -13);  // Seed restarts the sequence
}

TEST(RandomTest, ValueReachesBothEndsAndUsesTheTopBits) {
    struct Case {
        uint32_t bits;
        float value;
    };
    const Case cases[] = {
        {0u, 0.0f},
        {0xFFu, 0.0f},  // the low 8 bits do not count
        {0x100u, 1.0f / 16777215.0f},
        {0x80000000u, 8388608.0f / 16777215.0f},
        {AllBits, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        ScriptedBits generator{c.bits};
        EXPECT_EQ(generator.Value(), c.value);
    }
}

TEST(RandomTest, FloatRangeGivesExactlyEachEnd) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0.0f, 1.0f},     {0.1f, 0.3f},  {-5.0f, 5.0f},  {1e-3f, 1e7f},
                          {-1e30f, 1e-10f}, {3.0f, -2.0f}, {7.25f, 7.25f}, {-360.0f, 360.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.max);
        ScriptedBits generator{0u, AllBits, 0x80000000u};
        EXPECT_EQ(generator.Range(c.min, c.max), c.min);
        EXPECT_EQ(generator.Range(c.min, c.max), c.max);
        const float middle = generator.Range(c.min, c.max);
        EXPECT_GE(middle, std::min(c.min, c.max));
        EXPECT_LE(middle, std::max(c.min, c.max));
    }
}

TEST(RandomTest, IntRangeExcludesTheUpperEnd) {
    struct Case {
        int32_t min, max;
        uint32_t bits;
        int32_t result;
    };
    constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t Highest = std::numeric_limits<int32_t>::max();
    // Bits of 1, not 0, give the lowest result: 0 is among the patterns drawn again (below).
    const Case cases[] = {
        {0, 10, 1u, 0},
        {0, 10, AllBits, 9},
        {1, 2, AllBits, 1},
        {-3, 3, AllBits, 2},
        {-3, 3, 1u, -3},
        {Lowest, Highest, 1u, Lowest},
        {Lowest, Highest, AllBits, Highest - 1},
        // min above max: (max, min], min still possible, max never.
        {3, 0, 1u, 3},
        {3, 0, AllBits, 1},
        {Highest, Lowest, AllBits, Lowest + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.max << " bits " << c.bits);
        ScriptedBits generator{c.bits};
        EXPECT_EQ(generator.Range(c.min, c.max), c.result);
    }
}

TEST(RandomTest, IntRangeOfEqualEndsIsMinWithoutADraw) {
    ScriptedBits generator{};
    EXPECT_EQ(generator.Range(5, 5), 5);
    EXPECT_EQ(generator.Range(-7, -7), -7);
    EXPECT_EQ(generator.Taken(), 0);
}

TEST(RandomTest, IntRangeDrawsAgainRatherThanFavourLowValues) {
    // For a span of 3, 2^32 is one more than a multiple of 3: one of the 2^32 bit patterns (0) has
    // to be thrown away, or 0 would come up once more often than 1 and 2.
    ScriptedBits generator{0u, AllBits};
    EXPECT_EQ(generator.Range(0, 3), 2);
    EXPECT_EQ(generator.Taken(), 2);

    ScriptedBits powerOfTwo{0u};  // a span of 4 divides 2^32: nothing is thrown away
    EXPECT_EQ(powerOfTwo.Range(0, 4), 0);
    EXPECT_TRUE(powerOfTwo.Spent());
}

TEST(RandomTest, DrawsAreEvenlySpread) {
    RandomGenerator generator(7);
    std::map<int32_t, int> counts;
    for (int i = 0; i < 30000; ++i)
        ++counts[generator.Range(1, 4)];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [value, count] : counts) {
        SCOPED_TRACE(value);
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 3);
        EXPECT_NEAR(count, 10000, 300);
    }

    int low = 0;
    for (int i = 0; i < 30000; ++i) {
        const float value = generator.Range(2.0f, 3.0f);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 3.0f);
        if (value < 2.25f) ++low;
    }
    EXPECT_NEAR(low, 7500, 300);
}

TEST(RandomTest, PointsFillTheUnitCircleAndSphereEvenly) {
    RandomGenerator generator(11);
    constexpr int Draws = 20000;
    int circleInner = 0, sphereInner = 0;
    glm::vec2 circleSum(0.0f);
    glm::vec3 sphereSum(0.0f);
    for (int i = 0; i < Draws; ++i) {
        const glm::vec2 p = generator.InsideUnitCircle();
        const glm::vec3 q = generator.InsideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        ASSERT_LE(q.x * q.x + q.y * q.y + q.z * q.z, 1.0f);
        if (p.x * p.x + p.y * p.y <= 0.25f) ++circleInner;
        if (q.x * q.x + q.y * q.y + q.z * q.z <= 0.25f) ++sphereInner;
        circleSum += p;
        sphereSum += q;
    }
    // Even over the area (volume), not over the radius: a quarter (an eighth) lies within radius 0.5.
    EXPECT_NEAR(circleInner, Draws / 4, 300);
    EXPECT_NEAR(sphereInner, Draws / 8, 250);
    EXPECT_NEAR(circleSum.x / Draws, 0.0f, 0.02f);
    EXPECT_NEAR(circleSum.y / Draws, 0.0f, 0.02f);
    EXPECT_NEAR(sphereSum.z / Draws, 0.0f, 0.02f);
}

TEST(RandomTest, GlobalGeneratorIsSeedableAndReplaceable) {
    Random::Seed(42);
    RandomGenerator same(42);
    EXPECT_EQ(Random::Range(0, 100), same.Range(0, 100));
    EXPECT_EQ(Random::Value(), same.Value());
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), same.Range(-1.0f, 1.0f));
    EXPECT_EQ(Random::InsideUnitCircle(), same.InsideUnitCircle());
    EXPECT_EQ(Random::InsideUnitSphere(), same.InsideUnitSphere());

    std::unique_ptr<RandomGenerator> previous =
        Random::SetGlobal(std::make_unique<ScriptedBits>(std::initializer_list<uint32_t>{AllBits, 0u}));
    EXPECT_EQ(Random::Range(0, 10), 9);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::SetGlobal(std::move(previous));
    EXPECT_EQ(Random::Range(0, 100), same.Range(0, 100));  // the original carries on

    Random::SetGlobal(nullptr);
    EXPECT_EQ(Random::Global().NextBits(), 3499211612u);  // a fresh generator at the default seed
}

// The clock seed reads the injected device clock.
class ClockSeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::UnfixSeeds();
        auto clock = std::make_unique<FixedDeviceClock>();
        clock_ = clock.get();
        previous_ = DeviceClock::Set(std::move(clock));
    }
    void TearDown() override {
        Random::UnfixSeeds();
        DeviceClock::Set(std::move(previous_));
    }

    FixedDeviceClock* clock_ = nullptr;
    std::unique_ptr<DeviceClock> previous_;
};

TEST_F(ClockSeedTest, IsTickCountPlusLocalMilliseconds) {
    struct Case {
        uint32_t ticks;
        int64_t utcMs;
        int64_t offsetSeconds;
        uint32_t seed;
    };
    const Case cases[] = {
        {1000u, 1709650799400, 32400, 1400u},
        {0u, 0, 0, 0u},
        {0xFFFFFFFFu, 1005, 0, 4u},  // the sum wraps like the tick count
        {50u, -1, 0, 1049u},         // before 1970 the millisecond part still counts up from 0
        {50u, -1, -18000, 1049u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ticks " << c.ticks << " utc " << c.utcMs);
        clock_->SetTickCount(c.ticks);
        clock_->SetUtcNowMs(c.utcMs);
        clock_->SetOffsetSeconds(c.offsetSeconds);
        EXPECT_EQ(Random::ClockSeed(), c.seed);
    }
}

TEST_F(ClockSeedTest, FixedSeedWinsUntilUnfixed) {
    clock_->SetTickCount(123);
    EXPECT_FALSE(Random::FixedSeed().has_value());
    Random::FixSeeds(0);
    EXPECT_EQ(Random::FixedSeed(), std::optional<uint32_t>(0u));
    EXPECT_EQ(Random::ClockSeed(), 0u);
    Random::FixSeeds(0xFFFFFFFFu);
    clock_->AdvanceMs(5000);
    EXPECT_EQ(Random::ClockSeed(), 0xFFFFFFFFu);
    Random::UnfixSeeds();
    EXPECT_EQ(Random::ClockSeed(), 5123u);
}

}  // namespace
}  // namespace engine
