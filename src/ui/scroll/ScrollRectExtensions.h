// ScrollRectExtensions: one-call jumps of a scroll view: to its top or bottom, to a slot index, onto
// a child, or just far enough that a child shows inside a padded window.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class ScrollRectExtensions {
public:
    static void ScrollToTop(engine::ScrollRect& scrollRect);
    static void ScrollToBottom(engine::ScrollRect& scrollRect);
    // Brings slot `targetIdx` of a top-down list of equal slots (spacing in canvas units) to the top.
    static void ScrollToY(engine::ScrollRect& scrollRect, const engine::RectTransform& slotRect,
                          int targetIdx, float spacing);
    // Brings slot `targetIdx` of a left-to-right list of equal slots to the left edge.
    static void ScrollToX(engine::ScrollRect& scrollRect, const engine::RectTransform& slotRect,
                          int targetIdx, float spacing);
    // Moves the content so that `target` ends at the view's origin (layouts are rebuilt first).
    static void SnapTo(engine::ScrollRect& scrollRect, const engine::RectTransform& target);
    // Where the content would go to bring `child` into view; changes nothing.
    static glm::vec2 GetSnapToPositionToBringChildIntoView(engine::ScrollRect& scrollRect,
                                                           const engine::RectTransform& child);
    // Vertical only: moves the content the least so that `child` sits at least `padding` units
    // inside the viewport's top and bottom edges; a child already inside does not move the list.
    static void EnsureVisibility(engine::ScrollRect& scrollRect, const engine::RectTransform& child,
                                 float padding);
};
