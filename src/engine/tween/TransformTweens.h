// Tweens of a scene object's placement: position, local position, scale, rotation, jumps, punches
// and shakes. Each has the Transform as its target (Tweens::Kill(&object->Tf()) finds it) and ends
// quietly when the object is destroyed.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class TransformTweens {
public:
    // World position (units), all axes or one.
    static Tween Move(Transform& transform, glm::vec3 endValue, float duration);
    static Tween MoveX(Transform& transform, float endValue, float duration);
    static Tween MoveY(Transform& transform, float endValue, float duration);
    static Tween MoveZ(Transform& transform, float endValue, float duration);
    // Local position (units, in the parent's space).
    static Tween LocalMove(Transform& transform, glm::vec3 endValue, float duration);
    static Tween LocalMoveX(Transform& transform, float endValue, float duration);
    static Tween LocalMoveY(Transform& transform, float endValue, float duration);
    static Tween LocalMoveZ(Transform& transform, float endValue, float duration);
    // Local scale; a float scales every axis alike.
    static Tween Scale(Transform& transform, glm::vec3 endValue, float duration);
    static Tween Scale(Transform& transform, float endValue, float duration);
    static Tween ScaleX(Transform& transform, float endValue, float duration);
    static Tween ScaleY(Transform& transform, float endValue, float duration);
    // Euler angles in degrees (world or local). The angles are tweened as numbers and turned into a
    // rotation at each step, so FastBeyond360 with SetRelative turns by whole turns (endless spins).
    static Tween Rotate(Transform& transform, glm::vec3 endDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, glm::vec3 endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Arcs on the way to a world (or local) position: height in units, count of arcs.
    static Tween Jump(Transform& transform, glm::vec3 endValue, float height, int count, float duration);
    static Tween LocalJump(Transform& transform, glm::vec3 endValue, float height, int count, float duration);
    // Punches: a swing by `strength` that settles back (vibrato half-swings, elasticity 0..1).
    static Tween PunchPosition(Transform& transform, glm::vec3 strength, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& transform, glm::vec3 strength, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform& transform, glm::vec3 strengthDegrees, float duration,
                               int vibrato = 10, float elasticity = 1.0f);
    // Shakes of the local position, scale or rotation (vibrato per second, randomness 0..180 degrees).
    static Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strengthDegrees,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

private:
    static Tween Bind(Tween tween, Transform& transform);
};

}  // namespace engine
