// Input state through frames: keys down for one frame, touches with small stable ids, and the
// pointers the event system follows.
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include "../ui/ViewFixture.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

TEST(InputStateTest, KeysAreDownForTheFrameTheyWentDownIn) {
    InputState input;
    input.BeginFrame();
    input.Apply(InputEvent::KeyPress(Key::Escape));
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.BackKeyDown());
    EXPECT_TRUE(input.AnyKeyDown());
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    input.Apply(InputEvent::KeyRelease(Key::Escape));
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
    // Losing the window's focus lets go of everything held.
    input.BeginFrame();
    input.Apply(InputEvent::KeyPress(Key::A));
    input.Apply(InputEvent::MouseDown({10, 10}));
    input.Apply(InputEvent::Make(InputEvent::Type::FocusLost));
    EXPECT_FALSE(input.GetKey(Key::A));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(InputStateTest, TouchesGetTheSmallestFreeIdAndReportDeltasAndPhases) {
    InputState input;
    input.BeginFrame();
    input.Apply(InputEvent::TouchDown(9001, {100, 100}));
    input.Apply(InputEvent::TouchDown(4242, {200, 200}));
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

    input.BeginFrame();
    input.Apply(InputEvent::TouchMove(9001, {110, 95}));
    input.Apply(InputEvent::TouchUp(4242, {200, 200}));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, -5));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);

    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    // The lifted finger's id is free again.
    input.Apply(InputEvent::TouchDown(77, {300, 300}));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    auto pointers = input.Pointers();
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_TRUE(pointers[1].pressed);
    EXPECT_EQ(input.GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST(InputStateTest, AQuickTapInsideOneFrameIsBothPressedAndReleased) {
    InputState input;
    input.BeginFrame();
    input.Apply(InputEvent::MouseDown({5, 6}));
    input.Apply(InputEvent::MouseUp({5, 6}));
    auto pointers = input.Pointers();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].id, InputState::kMousePointerId);
    EXPECT_TRUE(pointers[0].pressed);
    EXPECT_TRUE(pointers[0].released);
    EXPECT_FALSE(pointers[0].held);
}

class InputFacadeTest : public testing::ViewTest {};

TEST_F(InputFacadeTest, QueuedEventsReachTheStaticReadsInTheNextFrame) {
    EXPECT_FALSE(Input::BackKeyDown());
    Queue(InputEvent::KeyPress(Key::Escape));
    Queue(InputEvent::MouseMove({12, 900}));
    EXPECT_FALSE(Input::BackKeyDown());
    harness_.StepFrames(1);
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_EQ(Input::MousePosition(), glm::vec2(12, 900));
    harness_.StepFrames(1);
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKey(Key::Escape));
}

}  // namespace
}  // namespace engine
