// Animator: controllers read from JSON, the default state on enable, clips keying scale, position,
// alpha and active, named events calling handlers registered by components, triggers and exit-time
// transitions, Play, speed, state-enter, time scales, and faulty controllers.
#include "engine/render/animator/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// Drives one animator, built from this JSON, frame by frame and compares its state, the keyed
// properties and a log of event calls. SetUp parses the controller, builds a root with the Icon
// and Glow children that the clip paths name, and adds a Popup whose handlers write each call with
// its frame number. Tests then set triggers or call Play, step the harness at 60 frames per second
// and read the results. Times in the clips therefore turn into exact frames: 0.5 s is frame 30.
// Changing a duration, event time or speed here moves the numbers expected below.
const char* kCardBox = R"({
  "defaultState": "Idle",
  "clips": {
    "idle": {"duration": 1.0, "loop": true, "events": [{"time": 0.5, "function": "OnPulse"}]},
    "appear": {"duration": 0.5,
               "curves": [{"property": "scale", "keys": [[0, 0.5], [0.5, 1]]},
                          {"path": "Icon", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
                          {"path": "Glow", "property": "active", "keys": [[0, 0], [0.2, 1]]},
                          {"property": "position.y", "keys": [[0, -1], [0.5, 0]]}],
               "events": [{"time": 0.1, "function": "OnProgressCountDownStart", "int": 3},
                          {"time": 0.5, "function": "OnCompleteAppear", "string": "done"}]},
    "flip": {"duration": 0.2, "events": [{"time": 0.1, "function": "OnFlipCenter"}, {"time": 0.2, "function": "OnFlipComplete"}]}
  },
  "states": {
    "Idle": {"clip": "idle"},
    "Appear": {"clip": "appear", "data": {"skeletonAnimation": "start"}},
    "Flip": {"clip": "flip", "speed": 2},
    "Hidden": null
  },
  "transitions": [
    {"from": "Idle", "to": "Appear", "trigger": "Appear"},
    {"from": "Appear", "to": "Idle", "exitTime": 1.0},
    {"from": "*", "to": "Flip", "trigger": "Flip", "toSelf": false},
    {"from": "*", "to": "Hidden", "trigger": "Hide"}
  ]
})";

// Registers handlers in both supported forms, a member function and a callable with an owner. The
// owner is what RemoveEventHandlers matches, so all five registrations go away together when it is
// given this component.
struct Popup : Component {
    std::vector<std::string> calls;
    void OnCreate() override {
        // The result is used unchecked, so the Animator must be on the object before this
        // component is added.
        auto* animator = GetComponent<Animator>();
        animator->AddEventHandler("OnCompleteAppear", this, &Popup::OnCompleteAppear);
        animator->AddEventHandler("OnProgressCountDownStart", this, &Popup::OnCountDown);
        animator->AddEventHandler("OnFlipCenter", *this, [this](const AnimatorEvent&) { Note("center"); });
        animator->AddEventHandler("OnFlipComplete", *this, [this](const AnimatorEvent&) { Note("flipped"); });
        animator->AddEventHandler("OnPulse", *this, [this](const AnimatorEvent&) { Note("pulse"); });
    }
    void OnCompleteAppear(const AnimatorEvent& e) { Note("appeared " + e.stringValue + " in " + e.state); }
    void OnCountDown(const AnimatorEvent& e) { Note("count " + std::to_string(e.intValue)); }
    // The frame number makes the expected strings check when a call came as well as its order, as
    // in "pulse@30".
    void Note(const std::string& text) { calls.push_back(text + "@" + std::to_string(Time::Frame())); }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The parse result is dereferenced without a check, so the text must be valid JSON; faults
        // in its content are reported through error.
        controller = AnimatorController::FromJson(*ParseJson(kCardBox), "CardBox", &error);
        ASSERT_TRUE(controller) << error;
        root = Object::Create("CardBox");
        icon = Object::Create("Icon", root);
        icon->AddComponent<CanvasGroup>();
        glow = Object::Create("Glow", root);
        animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        // Writes the state name and then, if the state has it, its data value, so entering Appear
        // adds two items: "Appear" and "start".
        animator->onStateEnter.Add([this](Animator&, const AnimatorStateData& s) {
            entered.push_back(s.name);
            if (s.data.contains("skeletonAnimation"))
                entered.push_back(s.data["skeletonAnimation"].get<std::string>());
        });
        popup = root->AddComponent<Popup>();
    }

    // Declared first, so it is constructed before the other members and destroyed after them; the
    // objects made in SetUp live in its runtime.
    testing::Harness harness;  // 60 frames per second
    AnimatorControllerPtr controller;
    Object* root = nullptr;
    Object* icon = nullptr;
    Object* glow = nullptr;
    Animator* animator = nullptr;
    Popup* popup = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsItsClip) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    harness.StepFrames(90);
    // The event sits at 0.5 s of a 1 s loop, so it falls on frames 30 and 90, once in each pass.
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"pulse@30", "pulse@90"}));
}

TEST_F(AnimatorTest, ATriggerPlaysTheClipWhichKeysPropertiesAndCallsHandlersThenExits) {
    animator->SetTrigger("Appear");
    harness.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Appear");
    EXPECT_FALSE(animator->IsTriggerSet("Appear"));  // used up
    EXPECT_EQ(entered, (std::vector<std::string>{"Appear", "start"}));
    EXPECT_FALSE(glow->ActiveSelf());
    // The frame that took the transition already counted towards the clip, so 1 + 14 frames make
    // 15, or 0.25 s. Scale is then halfway from 0.5 to 1, giving 0.75, and y halfway from -1 to 0.
    // Icon has just reached its last alpha key and Glow is past its switch at 0.2 s.
    harness.StepFrames(14);  // 0.25 s into the clip
    EXPECT_NEAR(root->Tf().LocalScale().x, 0.75f, 1e-4f);
    EXPECT_NEAR(root->Tf().LocalPosition().y, -0.5f, 1e-4f);
    EXPECT_NEAR(icon->GetComponent<CanvasGroup>()->Alpha(), 1.0f, 1e-4f);
    EXPECT_TRUE(glow->ActiveSelf());
    harness.StepFrames(15);
    // The event at the very end of the clip still fires, and reports Appear as its state, although
    // the exit transition is taken by the same frame.
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"count 3@6", "appeared done in Appear@30"}));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // exit time 1.0
    EXPECT_FLOAT_EQ(root->Tf().LocalScale().x, 1.0f);
}

TEST_F(AnimatorTest, ATriggerWithoutATransitionWaitsUntilReset) {
    animator->Play("Appear");
    animator->SetTrigger("Appear");  // no Appear -> Appear transition
    harness.StepFrames(5);
    EXPECT_TRUE(animator->IsTriggerSet("Appear"));
    // Without this the trigger would still be waiting when Appear exits after 30 frames, and Idle
    // would go straight back to Appear.
    animator->ResetTrigger("Appear");
    harness.StepFrames(40);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionsAndToSelf) {
    animator->SetTrigger("Flip");
    harness.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Flip");
    animator->SetTrigger("Flip");  // not to itself
    harness.StepFrames(1);
    EXPECT_TRUE(animator->IsTriggerSet("Flip"));
    // At double speed the event at 0.1 s comes after 0.05 s, which is frame 3, and the one at 0.2
    // s on frame 6. Seven frames have run by now, and the refused second trigger has not restarted
    // the clip. Flip has no exit transition, so the animator stays there.
    harness.StepFrames(5);  // speed 2: the 0.2 s clip takes 6 frames
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"center@3", "flipped@6"}));
    // Still set: it would take the animator back to Flip from any other state.
    animator->ResetTrigger("Flip");
    animator->SetTrigger("Hide");
    harness.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorTest, PlayEntersAtOnceAndSpeedScalesTime) {
    // The second argument is a fraction of the clip, not seconds: half of 0.5 s is 0.25 s, where
    // the scale is 0.75.
    EXPECT_TRUE(animator->Play("Appear", 0.5f));
    EXPECT_EQ(animator->CurrentStateName(), "Appear");
    EXPECT_NEAR(root->Tf().LocalScale().x, 0.75f, 1e-4f);  // its pose at once
    animator->SetSpeed(0.0f);
    harness.StepFrames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Appear");
    animator->SetSpeed(2.0f);
    // A quarter of a second of clip is left; at speed 2 that takes 7.5 frames, so the eighth
    // reaches the exit.
    harness.StepFrames(8);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_EQ(harness.LogLines().Count(LogLevel::Warning, "Nowhere"), 1u);
}

TEST_F(AnimatorTest, HoldsAtTimeScaleZeroUnlessUnscaled) {
    Time::SetScale(0.0f);
    animator->Play("Appear");
    harness.StepFrames(60);
    EXPECT_EQ(animator->CurrentStateName(), "Appear");
    animator->SetUnscaledTime(true);
    // The clip needs its full 30 frames from here: the 60 frames spent at scale zero are not made
    // up.
    harness.StepFrames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AHandlerThatSwitchesStateDropsTheRestOfTheOldClip) {
    // Added beside the Popup's own handler for the same event. It switches state from inside the
    // dispatch at 0.1 s, so the event at 0.5 s of the old clip must never arrive.
    animator->AddEventHandler("OnProgressCountDownStart", *popup,
                              [this](const AnimatorEvent&) { animator->Play("Flip"); });
    animator->Play("Appear");
    harness.StepFrames(60);
    for (const std::string& call : popup->calls)
        EXPECT_EQ(call.find("appeared"), std::string::npos) << call;
}

TEST_F(AnimatorTest, ReEnablingStartsAgainInTheDefaultState) {
    animator->Play("Flip");
    root->SetActive(false);
    harness.StepFrames(10);
    root->SetActive(true);
    // No frame has run since enabling: the default state is entered at once, and the Flip that was
    // playing is not resumed.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, HandlersOfDestroyedOwnersAreSkippedAndUnhandledEventsWarnOnce) {
    Object* other = Object::Create("listener");
    int calls = 0;
    animator->AddEventHandler("OnPulse", *other, [&](const AnimatorEvent&) { ++calls; });
    Object::Destroy(other);
    // The five are the Popup's registrations. The listener's handler is not removed by this call;
    // it must be passed over because its owner is destroyed.
    EXPECT_EQ(animator->RemoveEventHandlers(*popup), 5);
    // Long enough for the loop to raise OnPulse on frames 30 and 90 at least, so a single warning
    // shows that repeats are suppressed.
    harness.StepFrames(150);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(harness.LogLines().Count(LogLevel::Warning, "\"OnPulse\" has no handler"), 1u);
}

TEST_F(AnimatorTest, CopiesKeepTheControllerButNotTheHandlers) {
    Object* copy = Object::Instantiate(*root);
    auto* other = copy->GetComponent<Animator>();
    EXPECT_EQ(other->Controller(), controller);
    EXPECT_EQ(other->CurrentStateName(), "Idle");
    // Handlers belong to the animator they were added to, so the copy has none owned by the
    // original Popup.
    EXPECT_EQ(other->RemoveEventHandlers(*popup), 0);
}

// Separates faults that make the controller unusable from those it can work around. An empty state
// list or a name that leads nowhere gives null and an error; a transition with neither trigger nor
// exit time, a loop flag of the wrong type or a curve without keys leaves a controller and a
// warning.
TEST(AnimatorControllerTest, FaultyControllersAreRefusedOrTrimmed) {
    struct Case {
        const char* json;
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {R"({"states": {}})", "non-empty object"},
        {R"({"states": {"A": {"clip": "none"}}})", "no clip \"none\""},
        {R"({"states": {"A": null}, "transitions": [{"from": "A", "to": "B", "trigger": "t"}]})",
         "no state \"B\""},
        {R"({"states": {"A": null}, "defaultState": "Z"})", "no state \"Z\""},
        {R"({"states": {"A": null}, "transitions": [{"from": "A", "to": "A"}]})", nullptr},
        {R"({"clips": {"c": {"loop": "yes", "curves": [{"property": "scale", "keys": []}]}}, "states": {"A": {"clip": "c"}}})",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        std::vector<std::string> warnings;
        AnimatorControllerPtr controller =
            AnimatorController::FromJson(*ParseJson(c.json), "case", &error, &warnings);
        if (c.error) {
            EXPECT_EQ(controller, nullptr);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            ASSERT_NE(controller, nullptr) << error;
            // Acceptance alone is not enough: what was trimmed must be reported to the caller.
            EXPECT_FALSE(warnings.empty());
        }
    }
}

}  // namespace
}  // namespace engine
