// ScrollCenterOnItem: scrolls its scroll view so an item comes to the view's centre or top-left,
// at once or with a tween of the normalized position (scaled game time).
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ScrollCenterOnItem : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Jump instead of tweening.
    bool Snap = false;
    engine::Ref<engine::ScrollRect> scrollRect;

    void OnCreate() override;

    float verticalNormalizedPos() const;

    // A duration of (about) zero sets the position at once and calls onEnd at once.
    void ScrollTo(float verticalNormalizedPos, float duration, Callback onEnd = {});
    void ScrollToTop(float duration, Callback onEnd = {}) { ScrollTo(1.0f, duration, std::move(onEnd)); }
    void ScrollToBottom(float duration, Callback onEnd = {}) { ScrollTo(0.0f, duration, std::move(onEnd)); }

    // With Snap or a duration of (about) zero the jump does not call onEnd.
    void CenterOnItem(engine::RectTransform& target, float duration, Callback onEnd = {});
    // Waits one frame first, so a freshly built list has its layout.
    void CenterOnItemDelayed(engine::RectTransform& target, float duration, Callback onEnd = {});
    // Jumps only with Snap; a zero duration still runs a tween.
    void TopOnItem(engine::RectTransform& target, float duration, Callback onEnd = {});
    // The horizontal share of the move to centre `target` (the vertical one for a view that does
    // not scroll horizontally).
    float CalcItemNormalizedPos(engine::RectTransform& target);

    // Points in the scroll view's local space.
    glm::vec3 GetWidgetWorldPoint(const engine::RectTransform& target) const;
    glm::vec3 GetWidgetWorldPoint_LT(const engine::RectTransform& target) const;
    glm::vec3 GetItemCenterPosInScroll(const engine::RectTransform& target) const;
    static glm::vec3 GetWorldPointInWidget(const engine::RectTransform& target, glm::vec3 worldPoint);

private:
    bool Cache();
    // The change of normalized position that brings `targetPoint` to `viewPoint` (both in view space).
    glm::vec2 Delta(glm::vec3 viewPoint, glm::vec3 targetPoint) const;
    glm::vec2 NewPosition(glm::vec2 delta) const;
    void MoveTo(glm::vec2 position, float duration, bool jump, Callback onEnd);
    glm::vec3 ToScroll(const engine::RectTransform& target, glm::vec2 offsetInTarget) const;
    static engine::Routine Delayed(engine::Ref<ScrollCenterOnItem> self,
                                   engine::Ref<engine::RectTransform> target, float duration, Callback onEnd);

    engine::Ref<engine::RectTransform> rtScrollRect;
    engine::Ref<engine::RectTransform> rtViewport;
    engine::Ref<engine::RectTransform> rtContent;
};
