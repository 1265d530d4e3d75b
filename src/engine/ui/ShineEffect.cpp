// The shine band.
#include "engine/ui/ShineEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/QuadGeometry.h"
#include "engine/ui/Graphic.h"

namespace engine {

float ShineEffect::Location() const {
    if (!playing_) return location_;
    // With a duration of 0.8 and an interval of 2, the period is 2.8. At 3.2 seconds, t is 0.4 and
    // the location 0.5; from t = 0.8 on, the minimum holds it at 1 for the rest. SetTiming keeps
    // the duration above zero, which both divisions need.
    const double period = duration_ + interval_;
    const double t = std::fmod(Time::UnscaledElapsed(), period);
    return static_cast<float>(std::min(1.0, t / duration_));
}

void ShineEffect::AddAfter(const Graphic& graphic, GraphicDrawContext& context) const {
    RectTransform* rect = graphic.GetRectTransform();
    if (!rect) return;
    const float location = Location();
    // At both ends the band lies outside the rectangle, so the resting phase adds no mesh.
    if (location <= 0.0f || location >= 1.0f) return;
    const engine::Rect r = rect->GetRect();
    const float band = std::max(1.0f, r.width * width_);
    // The sideways shift between the band's bottom and top edges: 20 degrees over a height of 100
    // gives about 36.
    const float skew = std::tan(slant_ * 3.14159265f / 180.0f) * r.height;
    // The band travels from fully left of the rectangle to fully right of it.
    const float center = r.x - band - std::fabs(skew) + (r.width + 2 * band + 2 * std::fabs(skew)) * location;
    const Color peak = color_.WithAlpha(color_.a * context.alpha);
    const Color edge = color_.WithAlpha(0.0f);
    auto at = [&](float x, float y) { return glm::vec2(context.localToScreen * glm::vec4(x, y, 0, 1)); };
    // Three columns of vertices (edge, middle, edge) along the slanted band.
    std::vector<DrawVertex> v;
    const float offsets[3] = {-band * 0.5f, 0.0f, band * 0.5f};
    for (int i = 0; i < 3; ++i) {
        const Color& c = i == 1 ? peak : edge;
        v.push_back({at(center + offsets[i] - skew * 0.5f, r.y), c, {0, 0}});
        v.push_back({at(center + offsets[i] + skew * 0.5f, r.YMax()), c, {0, 0}});
    }
    // Even vertices are on the bottom edge and odd ones on the top, so these four triangles form
    // two quads that share the bright middle column.
    std::vector<uint32_t> indices{0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};
    DrawState state = context.state;
    state.texture = nullptr;
    state.blend = BlendMode::Additive;
    // The band shows only inside the rectangle's extent on screen.
    auto corners = ScreenCorners(context.localToScreen, r);
    // The limits start inverted so that the first corner replaces both.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Rounded outwards to whole pixels: a span from 10.3 to 20.2 becomes x 10, width 11.
    IntRect bounds{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
                   static_cast<int>(std::ceil(hi.x) - std::floor(lo.x)),
                   static_cast<int>(std::ceil(hi.y) - std::floor(lo.y))};
    // An existing clip is narrowed, not replaced, so the band stays within it.
    state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
    state.clipped = true;
    context.list.AddMesh(state, v, indices);
}

}  // namespace engine
