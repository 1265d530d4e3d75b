// The developer cameras: the recording camera's keys, the pan and pinch of a rectangle within its
// limits, and the software cursor.
#include <gtest/gtest.h>

#include "battle/world/CameraRecrodController.h"
#include "battle/world/FollowMouse.h"
#include "battle/world/TouchCameraControl.h"
#include "engine/core/Object.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/View.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"

namespace {

// Absolute tolerance for positions, sizes and scales. It is also the slack allowed above the pan
// and zoom limits.
constexpr float kEps = 1e-4f;

// Queue reaches the input through the harness's view, so the options must carry one. Default view
// options are enough.
engine::testing::HarnessOptions WithView() {
    engine::testing::HarnessOptions options;
    options.view = engine::ViewOptions{};
    return options;
}

class DeveloperCamerasTest : public ::testing::Test {
protected:
    void Queue(engine::InputEvent event) { harness.GetView()->GetInput().Queue(std::move(event)); }
    // Taps the key with Left Shift held or not; the components read it in the next frame.
    void Tap(engine::Key key, bool shift) {
        // Shift is queued ahead of the key, so it is already down when the key press is handled in
        // the same frame.
        if (shift) Queue(engine::InputEvent::KeyPress(engine::Key::LeftShift));
        Queue(engine::InputEvent::KeyPress(key));
        harness.StepFrames(1);
        // The release waits for a second frame, so the press is seen on its own. Each Tap thus
        // takes two frames and leaves nothing held for the next one.
        Queue(engine::InputEvent::KeyRelease(key));
        if (shift) Queue(engine::InputEvent::KeyRelease(engine::Key::LeftShift));
        harness.StepFrames(1);
    }

    engine::testing::Harness harness{WithView()};
};

TEST_F(DeveloperCamerasTest, TheRecordCameraTakesItsShotAndResetsOnlyWithShiftHeld) {
    engine::Camera* main = engine::Object::Create("Main")->AddComponent<engine::Camera>();
    main->SetOrthographicSize(7.0f);
    engine::Object* recordObject = engine::Object::Create("Record");
    recordObject->Tf().SetPosition(glm::vec3(1.0f, -2.0f, -10.0f));
    engine::Camera* record = recordObject->AddComponent<engine::Camera>();
    engine::Object* hoverObject = engine::Object::Create("Hover", recordObject);
    // The hover camera starts off its parent's centre so that the reset, which brings its local
    // position to zero, has a visible effect.
    hoverObject->Tf().SetLocalPosition(glm::vec3(0.3f, 0.2f, 0.0f));
    engine::Camera* hover = hoverObject->AddComponent<engine::Camera>();
    auto* controller = engine::Object::Create("Recorder")->AddComponent<CameraRecrodController>();
    controller->recordCam = record;
    controller->hoverCam = hover;
    controller->mainCam = main;
    // The controller gets a frame with all three cameras assigned before any key arrives. In it
    // the record camera takes over the main camera's 7.
    harness.StepFrames(1);
    EXPECT_FLOAT_EQ(record->OrthographicSize(), 7.0f) << "the record camera starts at the main camera's size";

    Tap(engine::Key::D, false);
    EXPECT_FALSE(controller->staticRecord) << "without Shift the keys do nothing";

    Tap(engine::Key::D, true);
    // The shot puts the camera at a fixed place and size, whatever it had before: from (1, -2,
    // -10) and 7 to (0, 3, -10) and 3.
    EXPECT_NEAR(glm::distance(recordObject->Tf().Position(), glm::vec3(0.0f, 3.0f, -10.0f)), 0.0f, kEps);
    EXPECT_FLOAT_EQ(record->OrthographicSize(), 3.0f);
    EXPECT_TRUE(controller->isFollowTouch);
    EXPECT_TRUE(controller->staticRecord);

    Tap(engine::Key::R, true);
    // With the two frames inside Tap, four frames pass between the press of R and the checks.
    harness.StepFrames(2);
    // The record camera goes back to where it stood at the start, not to the world origin, while
    // the hover camera goes to zero relative to it. Both take the main camera's size again.
    EXPECT_NEAR(glm::distance(recordObject->Tf().Position(), glm::vec3(1.0f, -2.0f, -10.0f)), 0.0f, kEps);
    EXPECT_NEAR(glm::length(hoverObject->Tf().LocalPosition()), 0.0f, kEps);
    EXPECT_NEAR(record->OrthographicSize(), 7.0f, kEps);
    EXPECT_NEAR(hover->OrthographicSize(), 7.0f, kEps);
    EXPECT_FALSE(controller->isFollowTouch);
    EXPECT_FALSE(controller->staticRecord);
}

TEST_F(DeveloperCamerasTest, PanAndPinchStayWithinTheirLimits) {
    engine::Object* panel = engine::Object::Create("Panel");
    auto* rect = panel->AddComponent<engine::RectTransform>();
    auto* control = engine::Object::Create("Control")->AddComponent<TouchCameraControl>();
    // The control sits on its own object and moves the panel only through this reference.
    control->rect = rect;

    // One finger dragged far to the right and up: the panel stops at the pan limits.
    Queue(engine::InputEvent::TouchDown(1, glm::vec2(100.0f, 100.0f)));
    harness.StepFrames(1);
    for (int frame = 1; frame <= 240; ++frame) {
        // The finger moves 40 further on both axes each frame, from 100 to 9700 after 240 frames,
        // so that the drag runs well past the limits.
        Queue(engine::InputEvent::TouchMove(1, glm::vec2(100.0f + 40.0f * frame, 100.0f + 40.0f * frame)));
        harness.StepFrames(1);
    }
    EXPECT_LE(panel->Tf().LocalPosition().x, TouchCameraControl::kMaxX + kEps);
    EXPECT_LE(panel->Tf().LocalPosition().y, TouchCameraControl::kMaxY + kEps);
    // The upper bounds alone could also hold for a panel that never moved. This one demands that
    // it came within 5 units of the horizontal limit.
    EXPECT_GT(panel->Tf().LocalPosition().x, TouchCameraControl::kMaxX - 5.0f);
    // Finger 1 is lifted, and a frame run, before the pinch puts the same id down again. Otherwise
    // the drag would still be in progress.
    Queue(engine::InputEvent::TouchUp(1, glm::vec2(0.0f)));
    harness.StepFrames(1);

    // Two fingers spread wide: the scale grows to the maximum and no further.
    Queue(engine::InputEvent::TouchDown(1, glm::vec2(200.0f, 400.0f)));
    Queue(engine::InputEvent::TouchDown(2, glm::vec2(300.0f, 400.0f)));
    harness.StepFrames(1);
    // Each finger moves 20 outwards per frame, so the gap grows by 40: from 100 at the start to
    // 9700 after 240 frames.
    for (int frame = 1; frame <= 240; ++frame) {
        Queue(engine::InputEvent::TouchMove(1, glm::vec2(200.0f - 20.0f * frame, 400.0f)));
        Queue(engine::InputEvent::TouchMove(2, glm::vec2(300.0f + 20.0f * frame, 400.0f)));
        harness.StepFrames(1);
    }
    EXPECT_LE(panel->Tf().LocalScale().x, control->scaleMax + kEps);
    EXPECT_GT(panel->Tf().LocalScale().x, control->scaleMax - 0.05f);
}

TEST_F(DeveloperCamerasTest, TheSoftwareCursorHidesTheSystemOneWhileEnabled) {
    engine::Object* cursor = engine::Object::Create("Cursor");
    auto* follow = cursor->AddComponent<FollowMouse>();
    // No frame has run yet: adding the component is enough to hide the system cursor.
    EXPECT_FALSE(engine::Cursor::Visible());
    Queue(engine::InputEvent::MouseMove(glm::vec2(120.0f, 340.0f)));
    harness.StepFrames(2);
    // The object's world position equals the mouse coordinates one to one, with z at 0.
    EXPECT_NEAR(glm::distance(cursor->Tf().Position(), glm::vec3(120.0f, 340.0f, 0.0f)), 0.0f, kEps);
    follow->SetEnabled(false);
    EXPECT_TRUE(engine::Cursor::Visible());
}

}  // namespace
