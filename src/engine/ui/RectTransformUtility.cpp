// Screen and rectangle conversions.
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Null for a rectangle without an owner or a canvas above it; the callers turn that into nullopt,
// and the containment test into false.
const Canvas* CanvasOf(const RectTransform& rect) {
    return rect.Owner() ? rect.Owner()->GetComponentInParent<Canvas>(true) : nullptr;
}
}  // namespace

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screen) {
    const Canvas* canvas = CanvasOf(rect);
    if (!canvas) return std::nullopt;
    // Called for its side effect, not its result: without it the inverse transform below could use
    // positions from before a parent was resized.
    rect.WorldCorners();  // places the chain
    glm::vec3 world = canvas->ScreenToWorld(screen);
    // The depth left in local space is dropped, which puts the point on the rectangle's plane.
    return glm::vec2(rect.Tf().InverseTransformPoint(world));
}

std::optional<glm::vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screen) {
    auto local = ScreenPointToLocalPointInRectangle(rect, screen);
    if (!local) return std::nullopt;
    // Going back from local space with z at 0 gives a world point on the plane even where the
    // canvas's own world point was off it.
    return rect.Tf().TransformPoint(glm::vec3(*local, 0.0f));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) {
    auto corners = ScreenCorners(rect);
    // Tests the four projected corners and not a bounding box, so a rotated rectangle is hit only
    // within its real outline.
    return corners && QuadContains(*corners, screen);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, glm::vec3 world) {
    if (!camera) return glm::vec2(world);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

std::optional<std::array<glm::vec2, 4>> RectTransformUtility::ScreenCorners(const RectTransform& rect) {
    const Canvas* canvas = CanvasOf(rect);
    if (!canvas) return std::nullopt;
    std::array<glm::vec2, 4> out;
    // WorldCorners also places the chain, so no separate call is needed, and its corner order
    // carries over to the result.
    auto corners = rect.WorldCorners();
    for (int i = 0; i < 4; ++i)
        out[i] = canvas->WorldToScreen(corners[i]);
    return out;
}

}  // namespace engine
