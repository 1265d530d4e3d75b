// Placement tweens: getters and setters over a transform, keyed by it and tied to its object.
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/base/Maths.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// One axis of a vector, the other axes left as they are at each step.
template <class Get, class Set>
Tween AxisTween(Get get, Set set, int axis, float endValue, float duration) {
    return Tween::Float([get, axis] { return get()[axis]; },
                        [get, set, axis](float v) {
                            // The whole vector is read again before one component is replaced, so
                            // tweens of different axes can run together on one transform, each
                            // keeping what the others have just written.
                            glm::vec3 value = get();
                            value[axis] = v;
                            set(value);
                        },
                        endValue, duration);
}

// Replaces the end by the start plus the signed difference, axis by axis. From 350 to 10 the
// difference is 20, so the end becomes 370 and the angle climbs by 20 instead of falling by 340.
// The end may therefore leave the range 0 to 360.
void ShortestWay(glm::vec3& start, glm::vec3& end) {
    for (int axis = 0; axis < 3; ++axis)
        end[axis] = start[axis] + Maths::DeltaAngle(start[axis], end[axis]);
}

}  // namespace

// Sets two separate ties: the transform is the key by which the tween is found, and the owning
// object decides how long it may run. Every factory below returns through here, and a new one must
// do so too.
Tween TransformTweens::Bind(Tween tween, Transform& transform) {
    tween.SetTarget(&transform);
    // Keyed by the transform, alive as long as its object.
    detail::TweenCore& core = *tween.Core();
    core.life = &transform.Owner();
    core.hasLife = true;
    return tween;
}

// The lambdas capture a raw pointer to the transform, as in all the methods below. Bind's tie to
// the owner is what stops them from being called after the object is gone.
Tween TransformTweens::Move(Transform& transform, glm::vec3 endValue, float duration) {
    Transform* tf = &transform;
    return Bind(Tween::To<glm::vec3>([tf] { return tf->Position(); },
                                     [tf](const glm::vec3& v) { tf->SetPosition(v); }, endValue, duration),
                transform);
}

// Axis 0 of the world position. The object can still be moved along y and z by other code while
// this runs.
Tween TransformTweens::MoveX(Transform& transform, float endValue, float duration) {
    Transform* tf = &transform;
    return Bind(AxisTween([tf] { return tf->Position(); }, [tf](const glm::vec3& v) { tf->SetPosition(v); },
                          0, endValue, duration),
                transform);
}

// Uses axis 1, so it can share a sequence step with MoveX or MoveZ.
Tween TransformTweens::MoveY(Transform& transform, float endValue, float duration) {
    Transform* tf = &transform;
    return Bind(AxisTween([tf] { return tf->Position(); }, [tf](const glm::vec3& v) { tf->SetPosition(v); },
                          1, endValue, duration),
                transform);
}

// Uses axis 2. Running it beside Move on the same transform makes both write z, and the one
// stepped last wins.
Tween TransformTweens::MoveZ(Transform& transform, float endValue, float duration) {
    Transform* tf = &transform;
    return Bind(AxisTween([tf] { return tf->Position(); }, [tf](const glm::vec3& v) { tf->SetPosition(v); },
                          2, endValue, duration),
                transform);
}

// A parent that moves meanwhile carries the object along, because only the offset from it is
// tweened. Move instead writes a world position at each step and so holds the object to its path
// in the world.
Tween TransformTweens::LocalMove(Transform& transform, glm::vec3 endValue, float duration) {
    Transform* tf = &transform;
    return Bind(
        Tween::To<glm::vec3>([tf] { return tf->LocalPosition(); },
                             [tf](const glm::vec3& v) { tf->SetLocalPosition(v); }, endValue, duration),
        transform);
}

// Getter and setter must use the same space: AxisTween writes the two other axes back as it read
// them, and a world reading stored as a local position would displace the object.
Tween TransformTweens::LocalMoveX(Transform& transform, float endValue, float duration) {
    Transform* tf = &transform;
    return Bind(AxisTween([tf] { return tf->LocalPosition(); },
                          [tf](const glm::vec3& v) { tf->SetLocalPosition(v); }, 0, endValue, duration),
                transform);
}

// Changes axis 1 in the parent's space, so under a rotated parent the object need not move along
// the world's y.
Tween TransformTweens::LocalMoveY(Transform& transform, float endValue, float duration) {
    Transform* tf = &transform;
    return Bind(AxisTween([tf] { return tf->LocalPosition(); },
                          [tf](const glm::vec3& v) { tf->SetLocalPosition(v); }, 1, endValue, duration),
                transform);
}

// Axis 2, again read and written in the parent's space.
Tween TransformTweens::LocalMoveZ(Transform& transform, float endValue, float duration) {
    Transform* tf = &transform;
    return Bind(AxisTween([tf] { return tf->LocalPosition(); },
                          [tf](const glm::vec3& v) { tf->SetLocalPosition(v); }, 2, endValue, duration),
                transform);
}

// Only the object's own scale is tweened, so the size seen in the world still depends on its
// parents.
Tween TransformTweens::Scale(Transform& transform, glm::vec3 endValue, float duration) {
    Transform* tf = &transform;
    return Bind(Tween::To<glm::vec3>([tf] { return tf->LocalScale(); },
                                     [tf](const glm::vec3& v) { tf->SetLocalScale(v); }, endValue, duration),
                transform);
}

// All axes end at the same number but start from their own: going from (1, 2, 1) to 2, x and z
// grow while y stays put.
Tween TransformTweens::Scale(Transform& transform, float endValue, float duration) {
    return Scale(transform, glm::vec3(endValue), duration);
}

// Leaves y and z alone, so a squash can be made by joining ScaleX and ScaleY with different end
// values.
Tween TransformTweens::ScaleX(Transform& transform, float endValue, float duration) {
    Transform* tf = &transform;
    return Bind(AxisTween([tf] { return tf->LocalScale(); },
                          [tf](const glm::vec3& v) { tf->SetLocalScale(v); }, 0, endValue, duration),
                transform);
}

// Axis 1 of the local scale; x and z are written back as read.
Tween TransformTweens::ScaleY(Transform& transform, float endValue, float duration) {
    Transform* tf = &transform;
    return Bind(AxisTween([tf] { return tf->LocalScale(); },
                          [tf](const glm::vec3& v) { tf->SetLocalScale(v); }, 1, endValue, duration),
                transform);
}

Tween TransformTweens::Rotate(Transform& transform, glm::vec3 endDegrees, float duration, RotateMode mode) {
    Transform* tf = &transform;
    Tween tween =
        Tween::To<glm::vec3>([tf] { return tf->EulerAngles(); },
                             [tf](const glm::vec3& v) { tf->SetEulerAngles(v); }, endDegrees, duration);
    // In the other modes endDegrees is kept as given: 0 to 720 makes two full turns, while Fast
    // would find a difference of 0 and not turn at all.
    if (mode == RotateMode::Fast) {
        // The way round depends on the start angles, which are not read yet, so the correction is
        // installed as a hook instead of being applied to endDegrees here. The cast is unchecked
        // and relies on the tween having been made by To<glm::vec3> above.
        static_cast<detail::ValueTween<glm::vec3>&>(*tween.Core()).prepare =
            [](glm::vec3& start, glm::vec3& end) { ShortestWay(start, end); };
    }
    // A Tween is a handle on a shared core, so the copy given to Bind is still the same tween,
    // with its hook in place.
    return Bind(tween, transform);
}

// The angles are relative to the parent, so a turning parent turns the object as well while this
// runs.
Tween TransformTweens::LocalRotate(Transform& transform, glm::vec3 endDegrees, float duration,
                                   RotateMode mode) {
    Transform* tf = &transform;
    Tween tween =
        Tween::To<glm::vec3>([tf] { return tf->LocalEulerAngles(); },
                             [tf](const glm::vec3& v) { tf->SetLocalEulerAngles(v); }, endDegrees, duration);
    if (mode == RotateMode::Fast) {
        // The same hook as in Rotate, fed with local angles: from 170 to -170 the end becomes 190,
        // a turn of 20 degrees.
        static_cast<detail::ValueTween<glm::vec3>&>(*tween.Core()).prepare =
            [](glm::vec3& start, glm::vec3& end) { ShortestWay(start, end); };
    }
    return Bind(tween, transform);
}

// Writes the whole world position at each step, so a Move on the same transform at the same time
// would compete with it.
Tween TransformTweens::Jump(Transform& transform, glm::vec3 endValue, float height, int count,
                            float duration) {
    Transform* tf = &transform;
    return Bind(Tween::Jump([tf] { return tf->Position(); }, [tf](const glm::vec3& v) { tf->SetPosition(v); },
                            endValue, height, count, duration),
                transform);
}

// The height is measured in the parent's space: under a parent scaled by 2, a height of 1 looks 2
// units high.
Tween TransformTweens::LocalJump(Transform& transform, glm::vec3 endValue, float height, int count,
                                 float duration) {
    Transform* tf = &transform;
    return Bind(
        Tween::Jump([tf] { return tf->LocalPosition(); },
                    [tf](const glm::vec3& v) { tf->SetLocalPosition(v); }, endValue, height, count, duration),
        transform);
}

// Strength is an offset and not a destination. It works on the local position, so a parent can
// travel while its child is punched.
Tween TransformTweens::PunchPosition(Transform& transform, glm::vec3 strength, float duration, int vibrato,
                                     float elasticity) {
    Transform* tf = &transform;
    return Bind(Tween::Punch([tf] { return tf->LocalPosition(); },
                             [tf](const glm::vec3& v) { tf->SetLocalPosition(v); }, strength, duration,
                             vibrato, elasticity),
                transform);
}

// Strength is an amount of scale, not a factor: 0.2 on a scale of 1 swings towards 1.2, and on a
// scale of 2 towards 2.2.
Tween TransformTweens::PunchScale(Transform& transform, glm::vec3 strength, float duration, int vibrato,
                                  float elasticity) {
    Transform* tf = &transform;
    return Bind(
        Tween::Punch([tf] { return tf->LocalScale(); }, [tf](const glm::vec3& v) { tf->SetLocalScale(v); },
                     strength, duration, vibrato, elasticity),
        transform);
}

Tween TransformTweens::PunchRotation(Transform& transform, glm::vec3 strengthDegrees, float duration,
                                     int vibrato, float elasticity) {
    Transform* tf = &transform;
    // The start is read as a rotation and kept as angles, so a punch never wraps round.
    return Bind(Tween::Punch([tf] { return tf->LocalEulerAngles(); },
                             [tf](const glm::vec3& v) { tf->SetLocalEulerAngles(v); }, strengthDegrees,
                             duration, vibrato, elasticity),
                transform);
}

// Duration comes before strength here but after it in Tween::Shake, so the two change places in
// the call.
Tween TransformTweens::ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                                     float randomness, bool fadeOut) {
    Transform* tf = &transform;
    return Bind(Tween::Shake([tf] { return tf->LocalPosition(); },
                             [tf](const glm::vec3& v) { tf->SetLocalPosition(v); }, strength, duration,
                             vibrato, randomness, fadeOut),
                transform);
}

// Writes all three axes of the local scale, so it should not overlap a Scale tween of the same
// transform: the one stepped last would win.
Tween TransformTweens::ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    Transform* tf = &transform;
    return Bind(
        Tween::Shake([tf] { return tf->LocalScale(); }, [tf](const glm::vec3& v) { tf->SetLocalScale(v); },
                     strength, duration, vibrato, randomness, fadeOut),
        transform);
}

// Works on the local Euler angles as plain numbers, in degrees, and takes its arguments in the
// same order as the other shakes.
Tween TransformTweens::ShakeRotation(Transform& transform, float duration, glm::vec3 strengthDegrees,
                                     int vibrato, float randomness, bool fadeOut) {
    Transform* tf = &transform;
    return Bind(Tween::Shake([tf] { return tf->LocalEulerAngles(); },
                             [tf](const glm::vec3& v) { tf->SetLocalEulerAngles(v); }, strengthDegrees,
                             duration, vibrato, randomness, fadeOut),
                transform);
}

}  // namespace engine
