// Keyed cool-downs: once per key within the delay, again after it, keys apart, an action that asks
// for its own key, and no cooler alive.
#include "foundation/Cooler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace {

class CoolerTest : public ::testing::Test {
protected:
    CoolerTest() { cooler = engine::Object::Create("Cooler")->AddComponent<Cooler>(); }
    void Try(const std::string& key, float delay = 1.0f) {
        Cooler::TryAction(delay, key, [this, key] { runs.push_back(key); });
    }
    engine::testing::Harness harness;
    Cooler* cooler = nullptr;
    std::vector<std::string> runs;
};

TEST_F(CoolerTest, AKeyRunsOnceWithinItsDelayAndAgainAfterIt) {
    EXPECT_EQ(Cooler::In(), cooler);
    Try("fire");
    Try("fire");
    EXPECT_EQ(runs, (std::vector<std::string>{"fire"}));
    EXPECT_TRUE(cooler->IsCooling("fire"));
    harness.StepSeconds(0.9);
    Try("fire");
    Try("ice");  // another key does not wait for this one
    EXPECT_EQ(runs, (std::vector<std::string>{"fire", "ice"}));
    harness.StepSeconds(0.2);
    EXPECT_FALSE(cooler->IsCooling("fire"));
    Try("fire");
    EXPECT_EQ(runs, (std::vector<std::string>{"fire", "ice", "fire"}));
}

TEST_F(CoolerTest, TheDelayIsScaledGameTime) {
    Try("fire", 0.5f);
    engine::Time::SetScale(0.0f);
    harness.StepSeconds(3);
    Try("fire", 0.5f);
    EXPECT_EQ(runs.size(), 1u);
    engine::Time::SetScale(1.0f);
    harness.StepSeconds(0.6);
    Try("fire", 0.5f);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(CoolerTest, AnActionThatAsksForItsOwnKeyRunsOnce) {
    int calls = 0;
    Cooler::TryAction(1.0f, "echo", [&] {
        ++calls;
        Cooler::TryAction(1.0f, "echo", [&] { ++calls; });
    });
    EXPECT_EQ(calls, 1);
}

TEST(CoolerAloneTest, WithoutACoolerNothingRuns) {
    engine::testing::Harness harness;
    int calls = 0;
    Cooler::TryAction(0.5f, "fire", [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // A cooler that is gone again serves no more.
    engine::Object* object = engine::Object::Create("Cooler");
    object->AddComponent<Cooler>();
    engine::Object::Destroy(object);
    harness.StepFrames(1);
    EXPECT_EQ(Cooler::In(), nullptr);
    Cooler::TryAction(0.5f, "fire", [&] { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
