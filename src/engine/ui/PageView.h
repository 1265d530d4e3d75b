// PageView: a scroll view that snaps to pages: each active child of the content is a page, laid
// side by side (a horizontal view) or stacked (a vertical one). After set-up the view shows the
// starting page and CurrentPage() reads it at once. A drag that ends past a share of a page, or
// quickly, goes to the next or previous page; otherwise the view settles back. Buttons for the
// previous and next page may be attached; they are switched off at the ends.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Button;
class ScrollRect;

class PageView : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    // The page the view is heading for, as soon as a drag or a call picks it.
    Event<int> onPageChanging;
    // The page the view has settled on, after it changed.
    Event<int> onPageChanged;
    Event<> onDragBegin;
    Event<> onDragEnd;

    int StartingPage() const { return startingPage_; }
    void SetStartingPage(int page) { startingPage_ = page; }
    // Counts the pages, lays the content out and shows the starting page (clamped), without events.
    void Setup();
    int CurrentPage() const { return current_; }
    int PageCount() const { return count_; }
    // Out-of-range pages are clamped. Animated moves take SnapDuration seconds of unscaled time.
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(current_ + 1); }
    void PreviousPage() { GoToPage(current_ - 1); }

    float SnapDuration() const { return snapDuration_; }
    void SetSnapDuration(float seconds) { snapDuration_ = seconds < 0 ? 0 : seconds; }
    // The share of a page (0..1) a drag must cover to change the page.
    void SetSwipeShare(float share) { swipeShare_ = share; }
    // Pixels per second of release speed that change the page whatever the distance.
    void SetSwipeSpeed(float speed) { swipeSpeed_ = speed; }
    void SetButtons(Button* previous, Button* next);
    bool IsSnapping() const { return snapping_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    ScrollRect* Scroll() const;
    bool IsHorizontal() const;
    // The scroll view's normalised position along the paging axis for a page.
    float PagePosition(int page) const;
    float AxisPosition() const;
    void SetAxisPosition(float value);
    void StartSnap(int page, bool animate);
    void RefreshButtons();
    void Bind(bool on);

    int startingPage_ = 0;
    int current_ = 0;
    int count_ = 0;
    float snapDuration_ = 0.25f;
    float swipeShare_ = 0.2f;
    float swipeSpeed_ = 800.0f;
    bool snapping_ = false;
    int target_ = 0;
    float snapFrom_ = 0;
    float snapTime_ = 0;
    float dragStart_ = 0;
    Ref<Button> previous_;
    Ref<Button> next_;
    bool bound_ = false;
};

}  // namespace engine
