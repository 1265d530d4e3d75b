// RectTransformUtility: conversions between screen pixels (y up) and UI rectangles, through the
// canvas (and its camera) the rectangle belongs to.
#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point as a point in the rectangle's local space (the pivot at the origin);
    // nullopt when the rectangle is on no canvas.
    static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screen);
    // The same point in world space, on the rectangle's plane.
    static std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screen);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen);
    // A world point through a camera to screen pixels; without a camera the world is the screen.
    static glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 world);
    // The rectangle's corners on the screen (bottom-left, top-left, top-right, bottom-right).
    static std::optional<std::array<glm::vec2, 4>> ScreenCorners(const RectTransform& rect);
};

}  // namespace engine
