// Tools' animator helpers on the engine's animator: state hashes and tests, playing at a speed,
// the current state's information, and the routines that wait for a state or a point of its clip.
#include "foundation/Tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/render/animator/Animator.h"
#include "engine/testing/Harness.h"

namespace {

const char* kMonster = R"({
  "defaultState": "Idle",
  "clips": {
    "idle": {"duration": 1.0, "loop": true},
    "attack": {"duration": 0.5},
    "die": {"duration": 1.0}
  },
  "states": {"Idle": {"clip": "idle"}, "Attack": {"clip": "attack", "speed": 2}, "Die": {"clip": "die"}},
  "transitions": [
    {"from": "Idle", "to": "Attack", "trigger": "Attack"},
    {"from": "Attack", "to": "Idle", "exitTime": 1.0}
  ]
})";

struct Host : engine::Component {};

// A monster whose animator starts in Idle at 60 frames a second, and a host for the routines on
// another object.
class ToolsAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto controller =
            engine::AnimatorController::FromJson(*engine::ParseJson(kMonster), "Monster", &error);
        ASSERT_TRUE(controller) << error;
        monster = engine::Object::Create("Monster");
        animator = monster->AddComponent<engine::Animator>();
        animator->SetController(controller);
        host = engine::Object::Create("Waiter")->AddComponent<Host>();
    }

    // Steps until the routine ends (at most maxFrames), noting the normalized time after each frame.
    std::vector<float> StepUntilEnded(const engine::Routine& routine, int maxFrames) {
        std::vector<float> times;
        for (int i = 0; i < maxFrames && !routine.IsCompleted(); ++i) {
            harness.StepFrames(1);
            times.push_back(animator->NormalizedTime());
        }
        EXPECT_TRUE(routine.IsCompleted());
        return times;
    }

    engine::testing::Harness harness;
    engine::Object* monster = nullptr;
    engine::Animator* animator = nullptr;
    Host* host = nullptr;
};

TEST_F(ToolsAnimatorTest, StatesAreComparedByTheirNameHash) {
    const int32_t idle = Tools::AniNameHash("Idle");
    const int32_t attack = Tools::AniNameHash("Attack");
    EXPECT_EQ(Tools::AniNameHash(""), 0);
    EXPECT_EQ(idle, Tools::AniNameHash(std::string("Id") + "le"));
    EXPECT_NE(idle, 0);
    EXPECT_NE(idle, attack);
    EXPECT_NE(Tools::AniNameHash("idle"), idle);  // case counts

    EXPECT_TRUE(Tools::IsState(*animator, idle));
    EXPECT_TRUE(Tools::IsInState(*animator, idle));
    EXPECT_FALSE(Tools::IsState(*animator, attack));
    animator->SetTrigger("Attack");
    harness.StepFrames(1);
    EXPECT_TRUE(Tools::IsState(*animator, attack));
    EXPECT_TRUE(Tools::IsInState(*animator, attack));
    EXPECT_FALSE(Tools::IsInState(*animator, idle));
}

TEST_F(ToolsAnimatorTest, CurrentStateInformation) {
    AniStateInfo idle = Tools::GetCurrentState(*animator);
    EXPECT_EQ(idle.name, "Idle");
    EXPECT_EQ(idle.shortNameHash, Tools::AniNameHash("Idle"));
    EXPECT_FLOAT_EQ(idle.length, 1.0f);
    EXPECT_TRUE(idle.loop);
    harness.StepFrames(90);
    EXPECT_NEAR(Tools::GetCurrentState(*animator).normalizedTime, 1.5f, 1e-4f);  // not wrapped

    animator->SetSpeed(1.5f);
    animator->Play("Attack", 0.25f);
    const AniStateInfo attack = Tools::GetCurrentState(*animator);
    EXPECT_EQ(attack.shortNameHash, Tools::AniNameHash("Attack"));
    EXPECT_FLOAT_EQ(attack.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(attack.length, 0.5f);
    EXPECT_FALSE(attack.loop);
    EXPECT_FLOAT_EQ(attack.speed, 3.0f);  // the state's 2 times the animator's 1.5

    engine::Object* bare = engine::Object::Create("Bare");
    const AniStateInfo none = Tools::GetCurrentState(*bare->AddComponent<engine::Animator>());
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(none.shortNameHash, 0);
}

TEST_F(ToolsAnimatorTest, PlayWithSpeedOnlyOnAnEnabledAnimator) {
    Tools::PlayWithSpeed(*animator, "Die", 0.5f, 2.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Die");
    EXPECT_FLOAT_EQ(animator->Speed(), 2.0f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    harness.StepFrames(6);  // 0.1 s at speed 2 over a 1 s clip
    EXPECT_NEAR(animator->NormalizedTime(), 0.7f, 1e-4f);

    animator->Play("Idle");
    animator->SetEnabled(false);
    Tools::PlayWithSpeed(*animator, "Die", 0.0f, 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->Speed(), 2.0f);
}

TEST_F(ToolsAnimatorTest, WaitAniStateEndsOnTheFrameAfterTheStateIsReached) {
    engine::Routine byName = host->StartRoutine(Tools::WaitAniState(animator, "Attack"));
    engine::Routine byHash = host->StartRoutine(Tools::WaitAniState(animator, Tools::AniNameHash("Attack")));
    harness.StepFrames(10);
    EXPECT_TRUE(byName.IsRunning());
    EXPECT_TRUE(byHash.IsRunning());
    animator->SetTrigger("Attack");
    harness.StepFrames(1);  // the animator enters Attack after the routines were tested
    EXPECT_TRUE(byName.IsRunning());
    harness.StepFrames(1);
    EXPECT_TRUE(byName.IsCompleted());
    EXPECT_TRUE(byHash.IsCompleted());

    // An ended wait does not start over.
    host->StartRoutine(byName);
    EXPECT_FALSE(byName.IsRunning());
}

TEST_F(ToolsAnimatorTest, WaitAniPlayPassesTheEndOfALoopingClip) {
    engine::Routine wait = host->StartRoutine(Tools::WaitAniPlay(animator, 1.51f));
    const std::vector<float> times = StepUntilEnded(wait, 200);
    // The routine sees the time of the frame before: reached then, not one frame earlier.
    ASSERT_GE(times.size(), 3u);
    EXPECT_GE(times[times.size() - 2], 1.51f);
    EXPECT_LT(times[times.size() - 3], 1.51f);
}

TEST_F(ToolsAnimatorTest, WaitAniStatePlayWaitsForTheStateThenItsPoint) {
    engine::Routine wait =
        host->StartRoutine(Tools::WaitAniStatePlay(animator, Tools::AniNameHash("Attack"), 0.52f));
    harness.StepFrames(40);  // Idle passes 0.52 on its own: not the state asked for
    EXPECT_TRUE(wait.IsRunning());
    animator->SetTrigger("Attack");
    const std::vector<float> times = StepUntilEnded(wait, 30);
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    ASSERT_GE(times.size(), 3u);
    EXPECT_GE(times[times.size() - 2], 0.52f);
    EXPECT_LT(times[times.size() - 3], 0.52f);
}

TEST_F(ToolsAnimatorTest, WaitAniStatePlayThatAlreadyHoldsEndsAtOnce) {
    animator->Play("Attack", 0.6f);
    engine::Routine wait = host->StartRoutine(Tools::WaitAniStatePlay(animator, "Attack", 0.5f));
    EXPECT_TRUE(wait.IsCompleted());
}

TEST_F(ToolsAnimatorTest, AWaitEndsWhenTheAnimatorIsDestroyed) {
    engine::Routine state = host->StartRoutine(Tools::WaitAniState(animator, "Die"));
    engine::Routine play = host->StartRoutine(Tools::WaitAniPlay(animator, 100.0f));
    harness.StepFrames(3);
    engine::Object::Destroy(monster);
    harness.StepFrames(2);
    EXPECT_TRUE(state.IsCompleted());
    EXPECT_TRUE(play.IsCompleted());
}

}  // namespace
