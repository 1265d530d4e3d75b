// Scroll views: content bounds, dragging, springs and inertia.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Resistance past an edge: the result grows ever more slowly and stays below the view size. An
// overshoot of 100 in a 200 unit view gives (1 - 1 / 1.275) * 200, about 43. The sign follows the
// overshoot, and a view without size gives 0 instead of a division by zero.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring, the same every frame rate gives.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smooth time is 0 or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has reached or passed the target; the value then stops there and the
    // velocity becomes 0, so the spring does not swing back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / std::max(dt, 1e-6f);
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    // An unset viewport, or one since destroyed, falls back to this object's own rectangle, which
    // may be null.
    if (RectTransform* v = viewport_.Get()) return v;
    return Owner() ? Owner()->GetComponent<RectTransform>() : nullptr;
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* view = Viewport();
    return view ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* view = Viewport();
    RectTransform* content = content_.Get();
    if (!view || !content) return {};
    // Places the viewport and its ancestors before the inverse matrix is read; the content places
    // its own chain in the loop below.
    view->WorldCorners();
    const glm::mat4 toView = view->Tf().WorldToLocal();
    // Inverted start values, so the first corner sets both ends.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& corner : content->WorldCorners()) {
        glm::vec2 p(toView * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view counts as view-sized around its pivot, so it rests where its
    // pivot puts it (a list with its pivot at the top stays at the top).
    Rect view2 = ViewBounds();
    glm::vec2 size = hi - lo;
    glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // In a 300 high view, content 100 high with its pivot at the top has an excess of 200: the
        // lower end drops by 200 and the top stays.
        float excess = view2.Size()[axis] - size[axis];
        if (excess > 0) {
            lo[axis] -= excess * pivot[axis];
            hi[axis] += excess * (1.0f - pivot[axis]);
        }
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.Size()[axis] - view.Size()[axis];
        // With nothing hidden there is no range to divide by, so the result is only 0 or 1, by
        // whether the content starts before the view.
        if (hidden <= 0.001f) {
            out[axis] = view.Min()[axis] > content.Min()[axis] + 0.001f ? 1.0f : 0.0f;
        } else {
            // The part hidden before the view over all that is hidden: content 500 long starting
            // 120 below a 200 long view gives 120 / 300 = 0.4.
            out[axis] = (view.Min()[axis] - content.Min()[axis]) / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: with 300 hidden, a value of 0.4 wants the content to
    // start 120 before the view. The value is not limited to 0..1.
    const float wantedMin = view.Min()[axis] - value * hidden;
    const float offset = wantedMin - bounds.Min()[axis];
    if (std::fabs(offset) < 1e-4f) return;
    glm::vec2 position = ContentPosition();
    position[axis] += offset;
    SetContentPosition(position);
    // Stops a glide on this axis, which would otherwise carry the content away from the position
    // just set.
    velocity_[axis] = 0;
    Notify();
}

glm::vec2 ScrollRect::ContentPosition() const {
    RectTransform* content = content_.Get();
    return content ? content->AnchoredPosition() : glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    glm::vec2 current = content->AnchoredPosition();
    // A locked axis keeps its current position whatever the caller asks, so callers can work on
    // both axes.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

// The delta is a move not yet made, so callers can test a position before writing it. With the
// view at 0..200 and content at -300..200, a delta of -20 puts the top at 180 and the result is
// +20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movement_ == MovementType::Unrestricted) return offset;
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) continue;
        const float min = content.Min()[axis] + delta[axis];
        const float max = content.Max()[axis] + delta[axis];
        // ContentBounds is at least as large as the view, so a gap can open at one end only. The
        // small tolerance keeps rounding from counting as a gap.
        if (min > view.Min()[axis] + 0.001f) {
            offset[axis] = view.Min()[axis] - min;
        } else if (max < view.Max()[axis] - 0.001f) {
            offset[axis] = view.Max()[axis] - max;
        }
    }
    return offset;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops content that is still gliding, even if no drag follows.
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    if (!view || !content_) return;
    // From where the press began, so the content catches up with the finger over the threshold.
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.pressPosition);
    if (!local) return;
    pointerStart_ = *local;
    contentStart_ = ContentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    if (!dragging_ || !view || !content_) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position);
    if (!local) return;
    // Measured from the drag's start and not from the last event, so the resistance applied below
    // does not build up from one event to the next.
    glm::vec2 position = contentStart_ + (*local - pointerStart_);
    glm::vec2 offset = CalculateOffset(position - ContentPosition());
    // Puts the content back at the edge; elastic movement then lets part of the overshoot out
    // again. Pulled 100 past the edge of a 200 unit view, it ends about 43 past it.
    position += offset;
    if (movement_ == MovementType::Elastic) {
        const glm::vec2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
        }
    }
    SetContentPosition(position);
    Notify();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, so OnLateUpdate can let the content glide on.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    glm::vec2 delta = data.scrollDelta * kWheelStep * sensitivity_;
    // Turning the wheel away shows what lies above: the content moves down.
    delta.y = -delta.y;
    // A view with one axis takes whichever wheel direction is stronger, so a vertical wheel also
    // scrolls a horizontal list.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = ContentPosition() + delta;
    // Only clamped movement is held at the edge here; an elastic overshoot is left for
    // OnLateUpdate to spring back.
    if (movement_ == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
    SetContentPosition(position);
    Notify();
}

void ScrollRect::OnLateUpdate() {
    if (!content_) return;
    // Unscaled time keeps the view moving while the game's time scale is 0. The check below also
    // protects the division by dt further down.
    const float dt = Time::UnscaledDelta();
    if (dt <= 0) return;
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = ContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movement_ == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
                // Speeds under 1 unit per second are cut to 0, so the movement comes to rest
                // instead of creeping on.
                velocity_[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia_) {
                // The power makes the decay independent of the frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second, however many frames that takes.
                velocity_[axis] *= std::pow(deceleration_, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movement_ == MovementType::Clamped) {
            glm::vec2 back = CalculateOffset(position - ContentPosition());
            position += back;
            for (int axis = 0; axis < 2; ++axis) {
                // An axis that hit the edge loses its speed, while the other keeps gliding.
                if (back[axis] != 0) velocity_[axis] = 0;
            }
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia_) {
        glm::vec2 newVelocity = (ContentPosition() - previousPosition_) / dt;
        // Follows the drag's speed smoothly, so one uneven frame does not decide the glide after
        // release. A frame of 0.02 s takes over a fifth of the difference; from 0.1 s on, the new
        // speed replaces the old.
        velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    // Recorded outside drags too, so the first sample of a new drag does not measure from a
    // position left by an earlier one.
    previousPosition_ = ContentPosition();
    // Also reports changes made elsewhere, such as content that was resized.
    Notify();
}

void ScrollRect::OnDisable() {
    // A view disabled in mid-drag must not come back still dragging or gliding.
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::Notify() {
    glm::vec2 now = NormalizedPosition();
    if (now != lastNotified_) {
        // Stored before the listeners run, so one that sets the same position again does not cause
        // another call.
        lastNotified_ = now;
        onValueChanged.Invoke(now);
    }
}

}  // namespace engine
