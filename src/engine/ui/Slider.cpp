// Sliders: values, visuals and pointer dragging.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::Clamp(float value) const {
    // The limits are put in order first because std::clamp requires low <= high. A range of 10 to
    // 0 is therefore usable, and 12 becomes 10 in it.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
    float clamped = Clamp(value);
    // Compared after clamping, so setting 5 on a slider already at its maximum of 1 raises no
    // event. The visuals are still refreshed, since a new range can move the fill while the value
    // stays the same.
    if (clamped == value_) {
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    // Visuals come before the event, so listeners find the fill and handle already in place.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Fits the current value to the new range: 8 becomes 5 when 0 to 10 shrinks to 0 to 5, and
    // listeners are told.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A backward one works: 7.5 in 10 to 0 gives -2.5 / -10 =
    // 0.25.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

// Places both parts by anchors, which are fractions of the parent's size. At t = 0.3 from right to
// left, the fill spans 0.7 to 1 and both handle anchors sit at 0.7. Across the direction of travel
// the anchors stay at 0 and 1.
void Slider::UpdateVisuals() {
    const bool vertical =
        direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const bool reversed =
        direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float t = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        glm::vec2 min(0.0f), max(1.0f);
        if (reversed) {
            min[axis] = 1.0f - t;
        } else {
            max[axis] = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handle_.Get()) {
        glm::vec2 min(0.0f), max(1.0f);
        min[axis] = max[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(const PointerEventData& data) {
    // The handle's parent is measured first because the handle's anchors are fractions of that
    // same rectangle, which keeps the handle under the pointer. The fill's parent, then the
    // slider's own rectangle, stand in when it is missing.
    RectTransform* area = handle_ ? handle_->ParentRect() : (fill_ ? fill_->ParentRect() : nullptr);
    if (!area) area = Owner()->GetComponent<RectTransform>();
    if (!area) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position);
    if (!local) return;
    const engine::Rect rect = area->GetRect();
    const bool vertical =
        direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const bool reversed =
        direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const float extent = vertical ? rect.height : rect.width;
    if (extent <= 0) return;
    // With the rectangle starting at x = -50 and 200 wide, a pointer at x = 0 gives 0.25. Points
    // beyond the ends are clamped, so a drag may leave the area.
    float t = vertical ? (local->y - rect.y) / extent : (local->x - rect.x) / extent;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // A press alone already moves the value to the pointer, before any drag.
    if (IsInteractable()) FollowPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Lets the handle follow small movements that the drag threshold would otherwise hold back.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on each drag event, so a slider switched off in mid-drag stops following.
    if (IsInteractable()) FollowPointer(data);
}

}  // namespace engine
