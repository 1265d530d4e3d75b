// ScrollCenterOnItem: item centring and top-left alignment in a scroll view.
#include "ui/scroll/ScrollCenterOnItem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using engine::RectTransform;

namespace {
// Durations below this many seconds count as none.
constexpr float kNoDuration = 1e-5f;
}  // namespace

// A scroll view assigned beforehand is kept; otherwise the one on the same object is used. The
// result of Cache is not needed here, as the item methods call it again.
void ScrollCenterOnItem::OnCreate() {
    if (scrollRect == nullptr) scrollRect = GetComponent<engine::ScrollRect>();
    Cache();
}

// Reads the three rectangles afresh at each call, so a viewport or content swapped at run time is
// picked up. True means all three exist, which Delta relies on when it dereferences them.
bool ScrollCenterOnItem::Cache() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr) return false;
    rtScrollRect = scroll->GetComponent<RectTransform>();
    rtViewport = scroll->Viewport();
    rtContent = scroll->Content();
    return rtScrollRect != nullptr && rtViewport != nullptr && rtContent != nullptr;
}

// Without a scroll view this gives 0, which is also a valid position.
float ScrollCenterOnItem::verticalNormalizedPos() const {
    return scrollRect ? scrollRect->VerticalNormalizedPosition() : 0.0f;
}

// Scrolls to a given position, passed on as it is, without the clamping NewPosition does. A
// duration under the threshold jumps and runs onEnd before returning; with no scroll view, onEnd
// is not called.
void ScrollCenterOnItem::ScrollTo(float verticalNormalizedPos, float duration, Callback onEnd) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr) {
        engine::Log::Warning("ScrollCenterOnItem: no scroll view");
        return;
    }
    if (std::fabs(duration) < kNoDuration) {
        scroll->SetVerticalNormalizedPosition(verticalNormalizedPos);
        if (onEnd) onEnd();
        return;
    }
    auto tween = engine::WidgetTweens::VerticalNormalizedPosition(*scroll, verticalNormalizedPos, duration);
    if (onEnd) tween.OnComplete(std::move(onEnd));
}

// Carries a point of the target into the scroll view's space, by way of the parent and the world.
// Item and viewport points can be subtracted only because both end up in this one space. The
// offset is added in the parent's units, so the target's own scale and rotation do not affect it.
glm::vec3 ScrollCenterOnItem::ToScroll(const RectTransform& target, glm::vec2 offsetInTarget) const {
    const glm::vec3 local = target.Tf().LocalPosition() + glm::vec3(offsetInTarget, 0.0f);
    const engine::Object* parent = target.Owner()->Parent();
    const glm::vec3 world = parent ? parent->Tf().TransformPoint(local) : local;
    return rtScrollRect ? rtScrollRect->Tf().InverseTransformPoint(world) : world;
}

// Gives the rectangle's centre in scroll view space, despite the name. The offset runs from pivot
// to centre: size 200 x 100 with pivot (0, 1) gives (100, -50).
glm::vec3 ScrollCenterOnItem::GetWidgetWorldPoint(const RectTransform& target) const {
    const glm::vec2 size = target.Size();
    const glm::vec2 pivot = target.Pivot();
    return ToScroll(target, {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y});
}

glm::vec3 ScrollCenterOnItem::GetWidgetWorldPoint_LT(const RectTransform& target) const {
    const glm::vec2 size = target.Size();
    const glm::vec2 pivot = target.Pivot();
    // From pivot to top-left corner: a 200 x 100 item gives (-100, 50) with a centred pivot and
    // (0, 0) with pivot (0, 1).
    return ToScroll(target, {-pivot.x * size.x, (1.0f - pivot.y) * size.y});
}

glm::vec3 ScrollCenterOnItem::GetItemCenterPosInScroll(const RectTransform& target) const {
    return GetWidgetWorldPoint(target);
}

glm::vec3 ScrollCenterOnItem::GetWorldPointInWidget(const RectTransform& target, glm::vec3 worldPoint) {
    return target.Tf().InverseTransformPoint(worldPoint);
}

// Turns a distance into a share of the scrollable range; Cache must have succeeded first. With
// content 1000 high in a view of 400 the range is 600, so an item 200 below the view point gives
// 200 / 600, about 0.33. An axis that does not scroll gives 0.
glm::vec2 ScrollCenterOnItem::Delta(glm::vec3 viewPoint, glm::vec3 targetPoint) const {
    const engine::ScrollRect& scroll = *scrollRect;
    const glm::vec2 diff = glm::vec2(viewPoint - targetPoint);
    const glm::vec2 room = rtContent->Size() - rtScrollRect->Size();
    // Content that fits the view has nothing to scroll: no share rather than a division by zero.
    auto share = [](float d, float r) { return std::fabs(r) < kNoDuration ? 0.0f : d / r; };
    return {scroll.Horizontal() ? share(diff.x, room.x) : 0.0f,
            scroll.Vertical() ? share(diff.y, room.y) : 0.0f};
}

glm::vec2 ScrollCenterOnItem::NewPosition(glm::vec2 delta) const {
    // Subtracting moves towards the item: vertical position 1 is the top, so an item below has a
    // positive share and lowers it, here from 1 to about 0.67.
    glm::vec2 position = scrollRect->NormalizedPosition() - delta;
    if (scrollRect->Movement() != engine::MovementType::Unrestricted)
        position = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    return position;
}

void ScrollCenterOnItem::MoveTo(glm::vec2 position, float duration, bool jump, Callback onEnd) {
    if (jump) {
        scrollRect->SetNormalizedPosition(position);
        return;
    }
    auto tween = engine::WidgetTweens::NormalizedPosition(*scrollRect, position, duration);
    if (onEnd) tween.OnComplete(std::move(onEnd));
}

void ScrollCenterOnItem::CenterOnItem(RectTransform& target, float duration, Callback onEnd) {
    if (!Cache()) {
        engine::Log::Warning("ScrollCenterOnItem: no scroll view, viewport or content");
        return;
    }
    const glm::vec2 delta = Delta(GetWidgetWorldPoint(*rtViewport), GetWidgetWorldPoint(target));
    // Snap or a near-zero duration jumps instead of starting a tween.
    MoveTo(NewPosition(delta), duration, Snap || std::fabs(duration) < kNoDuration, std::move(onEnd));
}

void ScrollCenterOnItem::TopOnItem(RectTransform& target, float duration, Callback onEnd) {
    if (!Cache()) {
        engine::Log::Warning("ScrollCenterOnItem: no scroll view, viewport or content");
        return;
    }
    // Compares top-left corners instead of centres. Items near the end may not reach the top: with
    // a range of 600, an item 900 below gives 1 - 1.5 = -0.5, clamped to 0 unless movement is
    // unrestricted.
    const glm::vec2 delta = Delta(GetWidgetWorldPoint_LT(*rtViewport), GetWidgetWorldPoint_LT(target));
    MoveTo(NewPosition(delta), duration, Snap, std::move(onEnd));
}

// Returns the signed share between the item and the view's centre, counted from the current
// position, not an absolute position. The horizontal share is returned if the view scrolls both
// ways.
float ScrollCenterOnItem::CalcItemNormalizedPos(RectTransform& target) {
    if (!Cache()) return 0.0f;
    const glm::vec2 delta = Delta(GetWidgetWorldPoint(*rtViewport), GetWidgetWorldPoint(target));
    return scrollRect->Horizontal() ? delta.x : delta.y;
}

// The item is measured one frame later, when CenterOnItem runs, not at this call.
void ScrollCenterOnItem::CenterOnItemDelayed(RectTransform& target, float duration, Callback onEnd) {
    StartRoutine(Delayed(engine::Ref<ScrollCenterOnItem>(this), engine::Ref<RectTransform>(&target), duration,
                         std::move(onEnd)));
}

engine::Routine ScrollCenterOnItem::Delayed(engine::Ref<ScrollCenterOnItem> self,
                                            engine::Ref<RectTransform> target, float duration,
                                            Callback onEnd) {
    co_await engine::wait::NextFrame{};
    // Either object may be gone after the wait, so both references are tested before use; in that
    // case onEnd is not called.
    if (self == nullptr || target == nullptr) co_return;
    self->CenterOnItem(*target, duration, std::move(onEnd));
}
