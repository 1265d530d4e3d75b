// The developer test component's delayed call: five real seconds after its start, or at once and
// completed when its button kills it.
#include "foundation/DelayedCallKillTest.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace {

class DelayedCallKillTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object* object = engine::Object::Create("DelayedCallKillTest");
        test = object->AddComponent<DelayedCallKillTest>();
        button = object->AddComponent<engine::Button>();
        button->onClick.Add({test, &DelayedCallKillTest::OnButtonKill});
    }

    engine::testing::Harness harness;  // 60 frames per second
    DelayedCallKillTest* test = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(DelayedCallKillTestTest, TheCallRunsOnceAfterFiveRealSeconds) {
    EXPECT_FALSE(test->tween.IsActive());  // made on start
    harness.StepFrames(1);
    ASSERT_TRUE(test->tween.IsActive());
    engine::Time::SetScale(0.0f);  // the game paused: the call keeps its own time
    harness.StepSeconds(4.9);
    EXPECT_TRUE(test->tween.IsActive());
    EXPECT_FALSE(test->tween.IsComplete());
    harness.StepSeconds(0.2);
    EXPECT_TRUE(test->tween.IsComplete());
    EXPECT_FALSE(test->tween.IsActive());
}

TEST_F(DelayedCallKillTestTest, TheButtonKillsThePendingCallAfterRunningIt) {
    harness.StepSeconds(1.0);
    ASSERT_TRUE(button->Press());
    EXPECT_TRUE(test->tween.IsComplete());  // the call ran before the kill
    EXPECT_FALSE(test->tween.IsActive());
    // Later presses and the old due time change nothing.
    EXPECT_TRUE(button->Press());
    harness.StepSeconds(5.0);
    EXPECT_TRUE(test->tween.IsComplete());
    EXPECT_EQ(engine::Tweens::Count(), 0u);
}

TEST_F(DelayedCallKillTestTest, DestroyingTheComponentDropsTheCall) {
    harness.StepFrames(1);
    engine::Tween tween = test->tween;
    engine::Object::Destroy(test->Owner());
    harness.StepSeconds(6.0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
}

}  // namespace
