// The drifting cloud: an endless sweep out and back after a random wait, and a new sweep from
// where it stands, with a new wait, each time it is enabled again.
#include "app/visual/Cloud.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

// Units; the samples fall on whole frames at the ends of passes.
constexpr float kNear = 1e-3f;

// Hands out scripted float draws and notes the ranges asked for.
class DelayScript : public engine::RandomGenerator {
public:
    std::deque<float> draws;
    std::vector<std::pair<float, float>> asked;

    float Range(float min, float max) override {
        asked.emplace_back(min, max);
        if (draws.empty()) return min;
        const float value = draws.front();
        draws.pop_front();
        return value;
    }
};

class CloudTest : public ::testing::Test {
protected:
    CloudTest() {
        auto made = std::make_unique<DelayScript>();
        script = made.get();
        script->draws = {0.25f, 0.4f};
        previous = engine::Random::SetGlobal(std::move(made));
        object = engine::Object::Create("Cloud");
        object->Tf().SetPosition({2.0f, 7.0f, 0.0f});
        object->SetActive(false);
        cloud = object->AddComponent<Cloud>();
        cloud->duration = 1.0f;
        cloud->moveX = 3.0f;
        cloud->randomDelay = 0.5f;
    }
    ~CloudTest() override { engine::Random::SetGlobal(std::move(previous)); }

    float X() const { return object->Tf().LocalPosition().x; }

    engine::testing::Harness harness;
    DelayScript* script = nullptr;
    std::unique_ptr<engine::RandomGenerator> previous;
    engine::Object* object = nullptr;
    Cloud* cloud = nullptr;
};

TEST_F(CloudTest, ItSweepsOutAndBackWithoutEndAfterItsRandomWait) {
    object->SetActive(true);
    ASSERT_EQ(script->asked.size(), 1u);
    EXPECT_EQ(script->asked[0], std::make_pair(0.0f, 0.5f));

    harness.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(X(), 2.0f) << "still waiting";
    harness.StepSeconds(1.05);  // 1.25 s: the delay and one sweep out
    EXPECT_NEAR(X(), 5.0f, kNear);
    harness.StepSeconds(0.5);
    EXPECT_GT(X(), 2.0f);
    EXPECT_LT(X(), 5.0f);
    harness.StepSeconds(0.5);  // 2.25 s: back
    EXPECT_NEAR(X(), 2.0f, kNear);
    harness.StepSeconds(3.0);  // 5.25 s: out again after two more sweeps
    EXPECT_NEAR(X(), 5.0f, kNear);
    EXPECT_FLOAT_EQ(object->Tf().LocalPosition().y, 7.0f) << "only x moves";
}

TEST_F(CloudTest, EnablingAgainStartsANewSweepFromWhereItStandsAfterANewWait) {
    object->SetActive(true);
    harness.StepSeconds(0.75);  // halfway out
    object->SetActive(false);
    EXPECT_FLOAT_EQ(X(), 5.0f) << "the sweep completes on its way out";
    harness.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(X(), 5.0f) << "no sweep while disabled";

    object->SetActive(true);
    ASSERT_EQ(script->asked.size(), 2u) << "a new wait is drawn";
    harness.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    harness.StepSeconds(1.05);  // 1.4 s: the 0.4 s wait and the sweep out
    EXPECT_NEAR(X(), 8.0f, kNear);
    harness.StepSeconds(1.0);
    EXPECT_NEAR(X(), 5.0f, kNear);
}

}  // namespace
