// CameraRecrodController: a developer camera for recording play videos, driven from a desktop
// keyboard (Left Shift held with Z, X, F, R, A, S, D); no game code reaches it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// The record camera can zoom, follow the pointer (clamped to the battle) or stand on a fixed shot;
// the hover camera, its child, follows the same smoothing step.
class CameraRecrodController : public engine::Component {
public:
    // The smoothing time is the frame time times this.
    static constexpr float SmoothTime = 5.0f;
    // Depth of the record camera in front of the z = 0 plane.
    static constexpr float kDepth = -10.0f;

    engine::Ref<engine::Camera> recordCam;
    engine::Ref<engine::Camera> hoverCam;
    engine::Ref<engine::Camera> mainCam;
    glm::vec3 _originPos{0.0f};
    float _originOrtho = 5.0f;
    bool isFollowTouch = false;
    bool staticRecord = false;
    float zoomInSize = 5.0f;
    // The followed point stays within +-x and +-y (world units).
    glm::vec3 clamp{2.59f, 3.0f, 0.0f};
    glm::vec3 _velocity{0.0f};  // the smoothing's state, units per second

    // Orthographic sizes of both cameras to `size` (to the origin size) over `time` seconds of game
    // time; their running tweens are completed first.
    void ZoomIn(float size, float time);
    void ZoomOut(float time);
    void ToggleFollow() { isFollowTouch = !isFollowTouch; }

    void OnStart() override;
    void OnUpdate() override;
    // Follows the pointer after every other update of the frame.
    void OnLateUpdate() override;

private:
    void TweenSizes(float size, float time);
};
