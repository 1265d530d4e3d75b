// DevLook: arrows and box outlines as line renderers in the object's local space.
#include "battle/devtest/DevLook.h"

#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

namespace devtest {

namespace {
// Draws each test shape with one LineRenderer whose points are relative to its object, so the
// shape follows the object as it moves. Line does the common setup; Arrow puts its line on a new
// child, while Box adds it to the given object itself.
constexpr float kLineWidth = 0.06f;  // world units

engine::LineRenderer* Line(engine::Object* object, engine::Color color, bool loop) {
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->SetUseWorldSpace(false);
    line->SetLoop(loop);
    line->SetWidth(kLineWidth, kLineWidth);
    line->SetColors(color, color);
    return line;
}
}  // namespace

engine::Object* DevLook::Arrow(engine::Object* parent, engine::Color color, float length) {
    engine::Object* look = engine::Object::Create("Look", parent);
    const float half = length * 0.5f;
    // One open stroke: tail to tip, out to the left barb, back to the tip, out to the right barb.
    // A length of 0.6 puts the tip at 0.3 and the barbs 0.18 to either side at mid height.
    Line(look, color, false)
        ->SetPositions({{0.0f, -half, 0.0f},
                        {0.0f, half, 0.0f},
                        {-half * 0.6f, 0.0f, 0.0f},
                        {0.0f, half, 0.0f},
                        {half * 0.6f, 0.0f, 0.0f}});
    return look;
}

void DevLook::Box(engine::Object* object, engine::Color color, glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    // Four corners are enough, because the loop flag draws the closing edge.
    Line(object, color, true)
        ->SetPositions({{-h.x, -h.y, 0.0f}, {h.x, -h.y, 0.0f}, {h.x, h.y, 0.0f}, {-h.x, h.y, 0.0f}});
}

}  // namespace devtest
