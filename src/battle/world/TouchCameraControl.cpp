// TouchCameraControl: pan and pinch of the rectangle from the touches of the frame.
#include "battle/world/TouchCameraControl.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

// Turns the frame's touches into changes of the target rectangle: one moving finger pans it, two
// fingers scale it, and other counts leave it alone. Each branch computes a clamped goal and then
// goes part of the way there, by a share that grows with the frame time.
void TouchCameraControl::OnUpdate() {
    engine::RectTransform* target = rect.Get();
    if (target == nullptr) return;
    engine::Transform& tf = target->Owner()->Tf();
    const float dt = engine::Time::UnscaledDelta();
    const int touches = engine::Input::TouchCount();
    if (touches == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase != engine::TouchPhase::Moved) return;
        const glm::vec3 now = tf.LocalPosition();
        const glm::vec3 goal(std::clamp(touch.deltaPosition.x * kPanGain + now.x, kMinX, kMaxX),
                             std::clamp(touch.deltaPosition.y * kPanGain + now.y, kMinY, kMaxY), 0.0f);
        // At 0.02 s a 10-unit drag puts the goal 30 away, and the share of 0.3 moves it 9.
        tf.SetLocalPosition(glm::mix(now, goal, std::clamp(dt * kPanFollow, 0.0f, 1.0f)));
    } else if (touches == 2) {
        const engine::Touch first = engine::Input::GetTouch(0);
        const engine::Touch second = engine::Input::GetTouch(1);
        const float before =
            glm::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
        const float now = glm::distance(first.position, second.position);
        const glm::vec3 scale = tf.LocalScale();
        // Fingers spreading from 200 to 260 apart in 0.02 s raise a scale of 1 to a goal of 2.2.
        // std::clamp needs scaleMin no greater than scaleMax.
        const float goal = std::clamp(scale.x - (before - now) * dt, scaleMin, scaleMax);
        tf.SetLocalScale(glm::mix(scale, glm::vec3(goal), std::clamp(dt * scaleSpeed, 0.0f, 1.0f)));
    }
}
