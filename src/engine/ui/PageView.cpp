// Paged scroll views.
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// Snaps a scroll view to whole pages by turning page numbers into normalised scroll positions.
// Setup counts the pages and must run before GoToPage has any effect. The end of a drag picks a
// page and goes through GoToPage to StartSnap, which either jumps or leaves OnLateUpdate to glide
// there. current_ keeps the old page until the move lands, while target_ holds the page ahead.
ScrollRect* PageView::Scroll() const {
    return Owner() ? Owner()->GetComponent<ScrollRect>() : nullptr;
}

// Vertical only when the scroll view scrolls vertically and not horizontally; both, neither or no
// scroll view count as horizontal.
bool PageView::IsHorizontal() const {
    ScrollRect* scroll = Scroll();
    return !scroll || scroll->Horizontal() || !scroll->Vertical();
}

float PageView::PagePosition(int page) const {
    // A single page would divide by zero below, so it rests at the start: left, or top.
    if (count_ <= 1) return IsHorizontal() ? 0.0f : 1.0f;
    // With 5 pages, page 1 sits at 1/4 = 0.25 horizontally and at 0.75 vertically.
    float t = static_cast<float>(page) / (count_ - 1);
    // Vertical pages run from the top.
    return IsHorizontal() ? t : 1.0f - t;
}

float PageView::AxisPosition() const {
    ScrollRect* scroll = Scroll();
    if (!scroll) return 0;
    return IsHorizontal() ? scroll->HorizontalNormalizedPosition() : scroll->VerticalNormalizedPosition();
}

void PageView::SetAxisPosition(float value) {
    ScrollRect* scroll = Scroll();
    if (!scroll) return;
    if (IsHorizontal()) {
        scroll->SetHorizontalNormalizedPosition(value);
    } else {
        scroll->SetVerticalNormalizedPosition(value);
    }
    scroll->StopMovement();
}

void PageView::Setup() {
    ScrollRect* scroll = Scroll();
    count_ = 0;
    if (scroll && scroll->Content()) {
        for (Object* child : scroll->Content()->Owner()->Children()) {
            if (child->ActiveInHierarchy()) ++count_;
        }
        // The layout must be current before the position is set below, since a normalised position
        // is relative to the content's size.
        LayoutSystem::Rebuild(*scroll->Content());
    }
    // std::clamp needs its low bound no higher than its high one, so zero pages are handled apart.
    current_ = count_ > 0 ? std::clamp(startingPage_, 0, count_ - 1) : 0;
    target_ = current_;
    snapping_ = false;
    SetAxisPosition(PagePosition(current_));
    RefreshButtons();
}

void PageView::GoToPage(int page, bool animate) {
    if (count_ <= 0) return;
    StartSnap(std::clamp(page, 0, count_ - 1), animate);
}

void PageView::StartSnap(int page, bool animate) {
    const bool changing = page != current_;
    target_ = page;
    if (changing) onPageChanging.Invoke(page);
    if (!animate || snapDuration_ <= 0) {
        snapping_ = false;
        SetAxisPosition(PagePosition(page));
        if (changing) {
            // Set before the event, so listeners that read CurrentPage() get the new page.
            current_ = page;
            RefreshButtons();
            onPageChanged.Invoke(page);
        }
        return;
    }
    snapping_ = true;
    // Starts from where the view is now, which after a drag is usually between two pages.
    snapFrom_ = AxisPosition();
    snapTime_ = 0;
}

void PageView::OnBeginDrag(PointerEventData&) {
    snapping_ = false;
    dragStart_ = AxisPosition();
    onDragBegin.Invoke();
}

void PageView::OnEndDrag(PointerEventData&) {
    ScrollRect* scroll = Scroll();
    onDragEnd.Invoke();
    if (!scroll || count_ <= 0) return;
    const float pageSpan = count_ > 1 ? 1.0f / (count_ - 1) : 1.0f;
    // Pages run with the normalised position horizontally, against it vertically.
    const float sign = IsHorizontal() ? 1.0f : -1.0f;
    // Distance in pages, positive towards the next one: with 5 pages, moving from 0.25 to 0.31 is
    // 0.06 / 0.25 = 0.24 pages, past the default share of 0.2.
    const float moved = (AxisPosition() - dragStart_) * sign / pageSpan;
    const float speed = -(IsHorizontal() ? scroll->Velocity().x : -scroll->Velocity().y);
    int page = current_;
    if (moved > swipeShare_ || speed > swipeSpeed_) {
        page = current_ + 1;
    } else if (moved < -swipeShare_ || speed < -swipeSpeed_) {
        page = current_ - 1;
    }
    scroll->StopMovement();
    GoToPage(page, true);
}

void PageView::OnLateUpdate() {
    if (!snapping_) return;
    snapTime_ += Time::UnscaledDelta();
    // The floor on the duration avoids a division by zero if it is set to 0 during a snap.
    const float t = std::clamp(snapTime_ / std::max(snapDuration_, 1e-4f), 0.0f, 1.0f);
    // Eases out: quick at first, gentle as it lands.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    SetAxisPosition(snapFrom_ + (PagePosition(target_) - snapFrom_) * eased);
    if (t < 1.0f) return;
    // Cleared before the event, so a snap that a listener starts is not cancelled here.
    snapping_ = false;
    if (target_ != current_) {
        current_ = target_;
        RefreshButtons();
        onPageChanged.Invoke(current_);
    }
}

void PageView::SetButtons(Button* previous, Button* next) {
    // The old buttons must lose their listeners while previous_ and next_ still point to them.
    Bind(false);
    previous_ = previous;
    next_ = next;
    if (IsActiveAndEnabled()) Bind(true);
    RefreshButtons();
}

void PageView::Bind(bool on) {
    // Keeps each listener from being added twice when enabling and SetButtons both ask for it.
    if (on == bound_) return;
    bound_ = on;
    Delegate<void()> previous(this, &PageView::PreviousPage);
    Delegate<void()> next(this, &PageView::NextPage);
    if (Button* button = previous_.Get())
        on ? button->onClick.Add(previous) : (void)button->onClick.Remove(previous);
    if (Button* button = next_.Get()) on ? button->onClick.Add(next) : (void)button->onClick.Remove(next);
}

void PageView::RefreshButtons() {
    if (Button* button = previous_.Get()) button->SetInteractable(current_ > 0);
    if (Button* button = next_.Get()) button->SetInteractable(current_ + 1 < count_);
}

void PageView::OnEnable() {
    Bind(true);
}

void PageView::OnDisable() {
    Bind(false);
    snapping_ = false;
}

}  // namespace engine
