// BeizerBox: the developer curve box, used by nothing in the game: it flies a quadratic Bezier
// from where it stands through a curve point to a target, and draws the curve.
#pragma once

#include <glm/glm.hpp>

#include "battle/devtest/DevMotion.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class Object;
}  // namespace engine

// On A the box starts at t 0 from where it stands; t grows by speed per second to 1, when it
// stands on the target. With isCurve off it moves on the straight line instead. Each frame the
// curve it flies (or would fly) is drawn in kSegments segments on the line renderer.
class BeizerBox : public engine::Component {
public:
    static constexpr int kSegments = 20;

    engine::Ref<engine::Object> target;
    engine::Ref<engine::Object> curvePoint;
    engine::Ref<engine::LineRenderer> line;
    float speed = 1.0f;  // curve parameter per second
    bool isCurve = true;
    devtest::LaunchKey launch{engine::Key::A};
    float t = 0.0f;

    bool moving() const { return moving_; }
    // The point of the path at that parameter (0: the start, 1: the target).
    glm::vec3 PathPoint(float at) const;

    void OnUpdate() override;

private:
    void DrawPath();

    bool moving_ = false;
    bool started_ = false;
    glm::vec3 start_{0.0f};
};
