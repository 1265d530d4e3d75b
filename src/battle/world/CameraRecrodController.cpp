// CameraRecrodController: the recording camera's keys, zooms and pointer following.
#include "battle/world/CameraRecrodController.h"

#include <algorithm>

#include "engine/base/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "ui/UICanvas.h"
#include "ui/UIGame.h"

namespace {

// Drives two orthographic cameras from key presses in OnUpdate and from the pointer in
// OnLateUpdate. OnStart has to run first, because it stores the position and size that ZoomOut and
// the reset key return to. Zooms go through TweenSizes, which ends the old size tweens and starts
// one per camera. Movement doesn't use tweens: isFollowTouch switches the pointer smoothing on,
// and staticRecord then holds the record camera still while the hover camera goes on moving.
void TweenSize(engine::Camera* camera, float size, float time) {
    if (camera == nullptr) return;
    // The tween can outlast the camera, so its callbacks hold a Ref and test it on each call
    // instead of keeping the raw pointer.
    engine::Ref<engine::Camera> target(camera);
    engine::Tween::Float([target] { return target ? target->OrthographicSize() : 0.0f; },
                         [target](float value) {
                             if (engine::Camera* live = target.Get()) live->SetOrthographicSize(value);
                         },
                         size, time)
        .SetTarget(camera);
}

}  // namespace

void CameraRecrodController::OnStart() {
    engine::Camera* record = recordCam.Get();
    if (record != nullptr) _originPos = record->Owner()->Tf().Position();
    // The record camera takes over the main camera's size as its origin; without a main camera the
    // field's default of 5 stays.
    if (engine::Camera* main = mainCam.Get()) _originOrtho = main->OrthographicSize();
    if (record != nullptr) {
        record->Owner()->Tf().SetPosition(_originPos);
        record->SetOrthographicSize(_originOrtho);
    }
}

void CameraRecrodController::TweenSizes(float size, float time) {
    // Both running tweens end before either new one starts, so neither jumps over the other.
    for (engine::Camera* camera : {recordCam.Get(), hoverCam.Get()})
        if (camera != nullptr) engine::Tweens::Kill(camera, true);
    TweenSize(recordCam.Get(), size, time);
    TweenSize(hoverCam.Get(), size, time);
}

void CameraRecrodController::ZoomIn(float size, float time) {
    TweenSizes(size, time);
}

// Returns to the size stored by OnStart, not to the size before the last zoom, so repeated zooms
// can't shift the origin.
void CameraRecrodController::ZoomOut(float time) {
    TweenSizes(_originOrtho, time);
}

void CameraRecrodController::OnUpdate() {
    using engine::Input;
    using engine::Key;
    if (!Input::GetKey(Key::LeftShift)) return;
    if (Input::GetKey(Key::Z)) ZoomIn(zoomInSize, 0.5f);
    if (Input::GetKey(Key::X)) ZoomOut(1.0f);
    // GetKeyDown reports a press once, so one press flips the flag once; GetKey would flip it
    // again on every frame the key is held.
    if (Input::GetKeyDown(Key::F)) ToggleFollow();
    if (Input::GetKeyDown(Key::R)) {
        // Following ends before the cameras are put back, otherwise OnLateUpdate would pull them
        // towards the pointer again in the same frame.
        isFollowTouch = false;
        ZoomOut(0.0f);
        if (engine::Camera* record = recordCam.Get()) record->Owner()->Tf().SetPosition(_originPos);
        if (engine::Camera* hover = hoverCam.Get()) hover->Owner()->Tf().SetLocalPosition(glm::vec3(0.0f));
        staticRecord = false;
    }
    // Zoom and follow in one key. The follow part is a toggle: pressing A and then S turns
    // following on and off again, but pressing A twice also turns it off.
    if (Input::GetKeyDown(Key::A)) {
        ZoomIn(zoomInSize, 0.5f);
        ToggleFollow();
    }
    if (Input::GetKeyDown(Key::S)) {
        ZoomOut(1.0f);
        ToggleFollow();
    }
    if (Input::GetKeyDown(Key::D)) {
        if (engine::Camera* record = recordCam.Get()) {
            record->Owner()->Tf().SetPosition(glm::vec3(0.0f, 3.0f, kDepth));
            record->SetOrthographicSize(3.0f);
        }
        // Following is set, not toggled, because OnLateUpdate returns early without it and the
        // hover camera would stand still too. Of the keys here, only R clears staticRecord again.
        isFollowTouch = true;
        staticRecord = true;
    }
}

void CameraRecrodController::OnLateUpdate() {
    if (!isFollowTouch) return;
    engine::Camera* record = recordCam.Get();
    UICanvas* canvas = UICanvas::Get(UIGame::canvasName);
    engine::Camera* pointerCam = canvas != nullptr ? canvas->worldCamera() : nullptr;
    if (record == nullptr || pointerCam == nullptr) return;
    glm::vec3 point = pointerCam->ScreenToWorldPoint(glm::vec3(engine::Input::MousePosition(), 0.0f));
    // With the default limit of 2.59, a pointer at x = 4 gives 2.59 and one at x = -4 gives -2.59.
    // The limits must not be negative, since std::clamp needs its low bound at or below its high
    // one.
    point.x = std::clamp(point.x, -clamp.x, clamp.x);
    point.y = std::clamp(point.y, -clamp.y, clamp.y);
    // Replaces the depth that came from the screen conversion, so the smoothing aims at the record
    // camera's own plane.
    point.z = kDepth;
    // The smoothing time is five frames long at any frame rate: about 0.083 seconds at 60 frames
    // per second and 0.167 at 30.
    const float smoothTime = engine::Time::Delta() * SmoothTime;
    engine::Transform& recordTf = record->Owner()->Tf();
    if (!staticRecord) {
        recordTf.SetPosition(engine::Maths::SmoothDamp(recordTf.Position(), point, _velocity, smoothTime,
                                                       engine::Maths::Infinity, engine::Time::Delta()));
    }
    if (engine::Camera* hover = hoverCam.Get()) {
        hover->Owner()->Tf().SetLocalPosition(engine::Maths::SmoothDamp(recordTf.Position(), point, _velocity,
                                                                        smoothTime, engine::Maths::Infinity,
                                                                        engine::Time::Delta()));
    }
}
