// ScrollRectExtensions: jumps of a scroll view's content.
#include "ui/scroll/ScrollRectExtensions.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using engine::RectTransform;
using engine::ScrollRect;

// Sets both axes: vertical 1 is the top, and the horizontal share goes to 0, so a view that also
// scrolls sideways returns to its start.
void ScrollRectExtensions::ScrollToTop(ScrollRect& scrollRect) {
    scrollRect.SetNormalizedPosition({0.0f, 1.0f});
}

void ScrollRectExtensions::ScrollToBottom(ScrollRect& scrollRect) {
    scrollRect.SetNormalizedPosition({0.0f, 0.0f});
}

void ScrollRectExtensions::ScrollToY(ScrollRect& scrollRect, const RectTransform& slotRect, int targetIdx,
                                     float spacing) {
    RectTransform* content = scrollRect.Content();
    if (content == nullptr) return;
    const float h = slotRect.Size().y;
    const float idx = static_cast<float>(targetIdx);
    // Each slot before the target adds its height and one spacing: height 100, spacing 10 and
    // index 3 give 330. Index 0 gives 0, and the index is not checked against the number of slots.
    content->Tf().SetLocalPosition({0.0f, h * idx + idx * spacing, 0.0f});
}

void ScrollRectExtensions::ScrollToX(ScrollRect& scrollRect, const RectTransform& slotRect, int targetIdx,
                                     float spacing) {
    RectTransform* content = scrollRect.Content();
    if (content == nullptr) return;
    const float w = slotRect.Size().x;
    const float idx = static_cast<float>(targetIdx);
    // Later slots lie to the right, so the content moves left.
    content->Tf().SetLocalPosition({-(w * idx + idx * spacing), 0.0f, 0.0f});
}

void ScrollRectExtensions::SnapTo(ScrollRect& scrollRect, const RectTransform& target) {
    RectTransform* content = scrollRect.Content();
    if (content == nullptr) return;
    // The layout pass must come before the positions are read, or a pending layout would leave
    // them out of date.
    engine::LayoutSystem::RunAll();
    const engine::Transform& view = scrollRect.Tf();
    const glm::vec3 contentPos = view.InverseTransformPoint(content->Tf().Position());
    const glm::vec3 targetPos = view.InverseTransformPoint(target.Tf().Position());
    // Both points are in the view's space, so a target inside the content gives the same
    // difference however far the list is scrolled.
    content->SetAnchoredPosition(glm::vec2(contentPos) - glm::vec2(targetPos));
}

glm::vec2 ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(ScrollRect& scrollRect,
                                                                      const RectTransform& child) {
    engine::LayoutSystem::RunAll();
    RectTransform* viewport = scrollRect.Viewport();
    const glm::vec2 viewportPos = viewport ? glm::vec2(viewport->Tf().LocalPosition()) : glm::vec2(0.0f);
    // With the viewport at (0, -10) and the child at (40, -300) this returns (-40, 310). A missing
    // viewport counts as (0, 0).
    return -(viewportPos + glm::vec2(child.Tf().LocalPosition()));
}

void ScrollRectExtensions::EnsureVisibility(ScrollRect& scrollRect, const RectTransform& child,
                                            float padding) {
    RectTransform* content = scrollRect.Content();
    RectTransform* viewport = scrollRect.Viewport();
    if (content == nullptr || viewport == nullptr) return;
    const float viewHeight = viewport->Size().y;
    const glm::vec2 contentPos = content->AnchoredPosition();
    const float y = child.AnchoredPosition().y;
    const float h = child.Size().y;
    // The window's top edge in the content's downward-negative y: content at 200 gives -200. The
    // child's anchored y is taken as its top edge and y - h as its bottom.
    const float top = -contentPos.y;
    float d = 0.0f;
    // With top -200, padding 10 and a child at -150, d is -60. If the child's bottom is at -700 in
    // a 400-high view instead, d is 110.
    if (y > top - padding)
        d = (top - padding) - y;
    else if (y - h < top - viewHeight + padding)
        d = (top - viewHeight + padding) - (y - h);
    content->SetAnchoredPosition({contentPos.x, contentPos.y + d});
}
