// The two helpers a lobby card slot carries: the level-up arrow shown with its animation (and left
// alone while the slot waits in its pool), and the spinning shine behind the card.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/visual/Rotator.h"
#include "app/visual/ToggleAnimationObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/render/animator/Animator.h"
#include "engine/render/animator/AnimatorController.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Object;

// Idle is the default state and has no curves, so finding the animator in LvUp shows that the
// toggle played it. The bounce clip scales from 0.5 to 1 over half a second, which lets a test
// read the playing time off the arrow's scale.
constexpr const char* kArrowAnimator = R"({
  "defaultState": "Idle",
  "clips": {
    "idle": {"duration": 1.0, "loop": true},
    "bounce": {"duration": 0.5, "loop": true,
               "curves": [{"path": "", "property": "scale", "keys": [[0, 0.5], [0.5, 1]]}]}
  },
  "states": {"Idle": {"clip": "idle"}, "LvUp": {"clip": "bounce"}}
})";

// A lobby card slot as far as these helpers go: the arrow over the card and the shine behind it.
class CardSlotVisualsTest : public ::testing::Test {
protected:
    // Builds the slot with the arrow hidden and wires the toggle by hand. The final frame lets the
    // new components start before a test calls them.
    CardSlotVisualsTest() {
        slot = Object::Create("UISlotCard");
        arrow = Object::Create("LvUpArrow", slot);
        animator = arrow->AddComponent<engine::Animator>();
        std::string error;
        animator->SetController(
            engine::AnimatorController::FromJson(*engine::ParseJson(kArrowAnimator), "Arrow", &error));
        // Googletest's ASSERT macros return from the function and cannot be used in a constructor,
        // so a controller that fails to parse is reported with EXPECT and the parser's message.
        EXPECT_TRUE(animator->Controller()) << error;
        arrow->SetActive(false);
        toggle = slot->AddComponent<ToggleAnimationObject>();
        toggle->holder = arrow;
        toggle->anim = animator;
        toggle->animName = "LvUp";
        shine = Object::Create("Shine", slot);
        harness.StepFrames(1);
    }
    // The time scale is global, so it is put back here for the tests that follow.
    ~CardSlotVisualsTest() override { engine::Time::SetScale(1.0f); }

    engine::testing::Harness harness;
    Object* slot = nullptr;
    Object* arrow = nullptr;
    Object* shine = nullptr;
    engine::Animator* animator = nullptr;
    ToggleAnimationObject* toggle = nullptr;
};

TEST_F(CardSlotVisualsTest, TheArrowShowsWithItsAnimationFromTheStartEachTime) {
    toggle->Toggle(true);
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_TRUE(animator->IsInState("LvUp")) << "played after the enable reset it to Idle";
    harness.StepSeconds(0.25);
    // A quarter second is half of the bounce clip, and half-way from 0.5 to 1 is 0.75.
    EXPECT_NEAR(arrow->Tf().LocalScale().x, 0.75f, 0.02f);

    toggle->Toggle(false);
    EXPECT_FALSE(arrow->ActiveSelf());
    toggle->Toggle(true);
    EXPECT_TRUE(animator->IsInState("LvUp"));
    // The first showing had reached the middle of the clip. Time 0 here shows that the state
    // starts over and does not resume.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(CardSlotVisualsTest, ASlotWaitingInItsPoolOrADisabledToggleIgnoresTheCall) {
    for (bool pooled : {true, false}) {
        SCOPED_TRACE(pooled ? "slot inactive" : "component disabled");
        if (pooled) {
            slot->SetActive(false);
        } else {
            toggle->SetEnabled(false);
        }
        toggle->Toggle(true);
        // Both switches are turned back on whichever one was off. The arrow must stay hidden after
        // that, so an ignored call is dropped and not kept for later.
        slot->SetActive(true);
        toggle->SetEnabled(true);
        EXPECT_FALSE(arrow->ActiveSelf());
        EXPECT_FALSE(animator->IsInState("LvUp")) << "the level-up state never played";
    }
    // Showing works again once the slot is out of its pool.
    toggle->Toggle(true);
    EXPECT_TRUE(arrow->ActiveSelf());
}

TEST_F(CardSlotVisualsTest, TheShineTurnsAboutItsOwnAxisOnGameTime) {
    struct Case {
        const char* name;
        float speed;
        float timeScale;
        double seconds;
        float degrees;
        bool tilted;
    };
    // The expected turn is 180 degrees times speed, time scale and seconds. For the default speed
    // that is 180 x 10 x 0.05 = 90, and at half game time 180 x 1 x 0.5 x 1 = 90.
    const Case cases[] = {
        {"speed 1: 180 degrees a second", 1.0f, 1.0f, 0.5, 90.0f, false},
        {"speed 0 stands still", 0.0f, 1.0f, 1.0, 0.0f, false},
        {"the default speed: 1800 degrees a second", 10.0f, 1.0f, 0.05, 90.0f, false},
        {"half speed game time", 1.0f, 0.5f, 1.0, 90.0f, false},
        {"own axis of a tilted shine", 1.0f, 1.0f, 0.5, 90.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* spun = Object::Create("Shine", slot);
        const glm::quat tilt = c.tilted ? glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f))
                                        : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // The tilt is set before the rotator is added, so the turn starts from the tilted pose.
        spun->Tf().SetLocalRotation(tilt);
        auto* rotator = spun->AddComponent<Rotator>();
        // The rows with speed 10 leave the field alone, so they check the component's own default.
        if (c.speed != 10.0f) rotator->speed = c.speed;
        engine::Time::SetScale(c.timeScale);
        harness.StepSeconds(c.seconds);
        engine::Time::SetScale(1.0f);

        // Where the shine's own x axis points now, against the turn about its own z expected.
        const glm::vec3 right = spun->Tf().LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        const float rad = glm::radians(c.degrees);
        // The turn is applied first and the tilt after it, which makes it a turn about the shine's
        // own z. In the tilted row the x axis ends at (0, 0, 1). A turn about the parent's z would
        // leave it at (0, 1, 0).
        const glm::vec3 expected = tilt * glm::vec3(std::cos(rad), std::sin(rad), 0.0f);
        EXPECT_NEAR(right.x, expected.x, 1e-3f);
        EXPECT_NEAR(right.y, expected.y, 1e-3f);
        EXPECT_NEAR(right.z, expected.z, 1e-3f);
        // Each row spins a new object, so no rotation carries over to the next.
        Object::Destroy(spun);
    }
}

TEST_F(CardSlotVisualsTest, ARotatorWithoutATargetTurnsItsOwnObject) {
    auto* rotator = shine->AddComponent<Rotator>();
    rotator->speed = 1.0f;
    harness.StepSeconds(1.0);
    const glm::vec3 right = shine->Tf().LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // One second at speed 1 is a half turn, which points the x axis the other way.
    EXPECT_NEAR(right.x, -1.0f, 1e-3f);
}

}  // namespace
