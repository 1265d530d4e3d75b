// GameCameraController: the battle camera's zoom onto a point and back. The stage manager holds the
// scene's one; the tutorial's focus step zooms with it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

// Sits on the camera rig: the rig's object is what moves, the battle camera's size is what zooms.
// Every tween runs on unscaled time, so a zoom plays the same at game speed 0 and while paused.
class GameCameraController : public engine::Component {
public:
    // The rig stands this far in front of the z = 0 plane while zoomed.
    static constexpr float kRigDepth = -10.0f;
    // The letter-box camera's size while zoomed in.
    static constexpr float kZoomedLetterBoxOrtho = 1.0f;

    engine::Ref<engine::Camera> letterBoxCam;
    engine::Ref<engine::Camera> cam;
    // What ZoomOut returns to: the battle camera's world position and orthographic size, and the
    // letter-box camera's orthographic size. Scene values; Init reads them from the cameras.
    glm::vec3 _originPos{0.0f, 0.0f, kRigDepth};
    float _originSize = 5.0f;
    float _originLetterBoxOrtho = 5.0f;
    // The running tweens, or empty handles.
    engine::Tween tweenOrtho;
    engine::Tween tweenMove;

    GameCameraController() = default;
    // A copy (a template instantiated) takes the scene values, not the running tweens.
    GameCameraController(const GameCameraController& other)
        : engine::Component(other),
          letterBoxCam(other.letterBoxCam),
          cam(other.cam),
          _originPos(other._originPos),
          _originSize(other._originSize),
          _originLetterBoxOrtho(other._originLetterBoxOrtho) {}

    // Records the origins from the cameras as they stand now.
    void Init();
    // The letter-box camera goes to size 1 at once; the battle camera's size tweens to `size` and
    // the rig to pos (z -10), both over duration seconds of real time. A zoom still running is
    // completed first.
    void ZoomIn(float size, glm::vec3 pos, float duration);
    // Back to the origin size and position over duration seconds of real time; the letter-box
    // camera gets its origin size when the move ends. A zoom still running is completed first.
    void ZoomOut(float duration);
    void Fin() { CleanTween(); }

private:
    // Each running tween jumps to its end (its completion runs), is killed and forgotten.
    void CleanTween();
    engine::Tween TweenOrtho(float size, float duration);
};
