// Shared waits: one object per float value, and one object serving routines that wait at once.
#include "foundation/YieldCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace {

struct Host : engine::Component {};

engine::Routine WaitHalfSecond(std::vector<int64_t>* resumedAt) {
    co_await YieldCache::WaitForSeconds(0.5f);
    resumedAt->push_back(engine::Time::Frame());
}

TEST(YieldCacheTest, OneObjectPerDistinctFloat) {
    const engine::wait::Seconds& half = YieldCache::WaitForSeconds(0.5f);
    EXPECT_EQ(&half, &YieldCache::WaitForSeconds(0.5f));
    EXPECT_NE(&half, &YieldCache::WaitForSeconds(0.50001f));
    EXPECT_EQ(&YieldCache::WaitForSeconds(0.0f), &YieldCache::WaitForSeconds(-0.0f));
    EXPECT_FLOAT_EQ(YieldCache::WaitForSeconds(0.50001f).seconds, 0.50001f);
    // Earlier objects stay where they are as the cache grows.
    for (int i = 1; i < 200; ++i)
        YieldCache::WaitForSeconds(static_cast<float>(i) * 0.37f);
    EXPECT_EQ(&half, &YieldCache::WaitForSeconds(0.5f));
}

TEST(YieldCacheTest, ASharedWaitCountsForEachRoutineFromItsOwnStart) {
    engine::testing::Harness harness;  // 60 frames a second
    Host* host = engine::Object::Create("Host")->AddComponent<Host>();
    std::vector<int64_t> resumedAt;
    host->StartRoutine(WaitHalfSecond(&resumedAt));
    harness.StepFrames(15);
    host->StartRoutine(WaitHalfSecond(&resumedAt));
    harness.StepFrames(60);
    EXPECT_EQ(resumedAt, (std::vector<int64_t>{30, 45}));
}

}  // namespace
