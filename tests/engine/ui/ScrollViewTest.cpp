// Scroll views and the paged view built on them: positions, dragging, limits, inertia and pages.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// Drives a scroll view, and the paged view built on it, with simulated mouse input and checks
// where the content ends up. Two fixtures build the scene: one makes a tall vertical list on
// request, the other builds a row of pages in its constructor but leaves Setup to the test. Input
// is given in screen pixels while positions are read in canvas units, and at the canvas scale of
// 0.5 one pixel is two units. Listeners append to changes_ and events_, so tests can check what
// was reported and in which order. Springing, gliding and snapping need frames, so tests step the
// harness before reading a settled result.
const glm::vec2 kCentre{270, 480};

class ScrollViewTest : public testing::ViewTest {
protected:
    // A 400 x 400 viewport with a 400 x 1200 list anchored at its top.
    void MakeList() {
        // Content 1200 high in a 400 high viewport leaves 800 units of travel. With anchors and
        // pivot at the top edge, anchored y 0 shows the top (normalised 1) and y 800 shows the
        // bottom (normalised 0).
        Canvas* canvas = MakeCanvas("Canvas");
        Image* view = MakeImage(canvas->Owner(), "scroll", {0, 0}, {400, 400}, Color(0, 0, 0, 0.5f));
        view->Owner()->AddComponent<RectMask>();
        scroll_ = view->Owner()->AddComponent<ScrollRect>();
        content_ = MakeRect(view->Owner(), "content", {0, 1}, {1, 1}, {0, 0}, {0, 1200}, {0.5f, 1});
        scroll_->SetContent(content_);
        scroll_->SetAxes(false, true);
        scroll_->onValueChanged.Add([this](glm::vec2 p) { changes_.push_back(p); });
    }
    // Plays a whole drag over steps + 2 frames: one for the press, one for each move and one for
    // the release. Fewer steps over the same distance mean a faster drag, which matters once
    // inertia is on.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        MouseDown(from);
        // The cast keeps the division in floating point; with integers the fraction would stay 0
        // until the last step and the pointer would jump there in one frame.
        for (int i = 1; i <= steps; ++i)
            MouseMove(from + (to - from) * (static_cast<float>(i) / steps));
        MouseUp(to);
    }
    // Null until MakeList runs, so a test calls that first.
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<glm::vec2> changes_;
};

// Anchored y is (1 - position) * 800, so 0.5 gives 400. Setting the position from code also
// notifies onValueChanged.
TEST_F(ScrollViewTest, NormalisedPositionsMapToTheContentsEnds) {
    MakeList();
    EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), 1.0f);  // the top shows
    scroll_->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content_->AnchoredPosition().y, 800);
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content_->AnchoredPosition().y, 400);
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 0.5f, 1e-5f);
    ASSERT_FALSE(changes_.empty());
    EXPECT_NEAR(changes_.back().y, 0.5f, 1e-5f);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAndClampedMovementStopsAtTheEnds) {
    MakeList();
    // Clamping and no inertia leave the pointer's distance as the one thing that moves the
    // content, so the end position can be computed.
    scroll_->SetMovement(MovementType::Clamped);
    scroll_->SetInertia(false);
    // Up by 100 pixels = 200 units.
    Drag(kCentre, kCentre + glm::vec2(0, 100));
    EXPECT_NEAR(content_->AnchoredPosition().y, 200, 1.0f);
    // Far past the end stops at it.
    Drag(kCentre, kCentre + glm::vec2(0, 180));
    // Each of these drags asks for 360 units: 200 + 360 = 560, then 560 + 360 = 920, which is held
    // at the limit of 800.
    Drag(kCentre, kCentre + glm::vec2(0, 180));
    EXPECT_NEAR(content_->AnchoredPosition().y, 800, 1e-3f);
    EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), 0.0f);
}

// Sets neither movement type nor inertia, so it relies on the defaults of ScrollRect being elastic
// with inertia on.
TEST_F(ScrollViewTest, ElasticMovementSpringsBackAndInertiaCarriesOn) {
    MakeList();
    // Pulled down past the top, it overshoots while held and comes back after release.
    Drag(kCentre, kCentre - glm::vec2(0, 60));
    // Read right after the release frame, before the spring has had time to bring the content back
    // to 0.
    EXPECT_LT(content_->AnchoredPosition().y, 0);
    harness_.StepFrames(60);
    EXPECT_NEAR(content_->AnchoredPosition().y, 0, 0.5f);

    // A quick flick keeps moving after the finger lifts, and slows down.
    Drag(kCentre, kCentre + glm::vec2(0, 60), 2);
    const float released = content_->AnchoredPosition().y;
    harness_.StepFrames(3);
    const float later = content_->AnchoredPosition().y;
    EXPECT_GT(later, released);
    harness_.StepFrames(240);
    // The comparison is exact, so the velocity has to end at zero and not merely fade towards it.
    EXPECT_EQ(scroll_->Velocity(), glm::vec2(0.0f));
    EXPECT_LE(content_->AnchoredPosition().y, 800.5f);
}

class PageViewTest : public testing::ViewTest {
protected:
    // Four 400-unit pages side by side in a 400 x 400 viewport.
    PageViewTest() {
        // The base class has created the view by the time this body runs, so canvases can be made
        // here. Content 1600 wide in a 400 wide viewport leaves 1200 units of travel, so page p
        // rests at normalised position p / 3.
        Canvas* canvas = MakeCanvas("Canvas");
        Image* view = MakeImage(canvas->Owner(), "pages", {0, 0}, {400, 400}, Color(0, 0, 0, 0.5f));
        scroll_ = view->Owner()->AddComponent<ScrollRect>();
        scroll_->SetAxes(true, false);
        content_ = MakeRect(view->Owner(), "content", {0, 0}, {0, 1}, {0, 0}, {1600, 0}, {0, 0.5f});
        // The pages below are all created at the same position; the layout group is what sets them
        // side by side.
        content_->Owner()->AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < 4; ++i)
            MakeRect(content_->Owner(), "page" + std::to_string(i), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0},
                     {400, 400});
        scroll_->SetContent(content_);
        // PageView sits on the same object as the ScrollRect. Setup is left to the tests so that
        // they can choose a starting page or buttons before it.
        pages_ = view->Owner()->AddComponent<PageView>();
        pages_->onPageChanging.Add([this](int p) { events_.push_back("changing " + std::to_string(p)); });
        pages_->onPageChanged.Add([this](int p) { events_.push_back("changed " + std::to_string(p)); });
        pages_->onDragBegin.Add([this] { events_.push_back("drag begin"); });
        pages_->onDragEnd.Add([this] { events_.push_back("drag end"); });
    }
    ScrollRect* scroll_;
    RectTransform* content_;
    PageView* pages_;
    std::vector<std::string> events_;
};

TEST_F(PageViewTest, TheStartingPageIsCurrentRightAfterSetUp) {
    pages_->SetStartingPage(2);
    pages_->Setup();
    EXPECT_EQ(pages_->CurrentPage(), 2);
    EXPECT_EQ(pages_->PageCount(), 4);
    // Page 2 starts at 800 of the 1200 units of travel, which is 2/3.
    EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 2.0f / 3.0f, 1e-4f);
    // Setup places the view on its page silently, even when that page is not the first.
    EXPECT_TRUE(events_.empty());
    // Out of range starts clamp.
    pages_->SetStartingPage(9);
    pages_->Setup();
    // Page 9 becomes 3, the last index of four pages. Calling Setup again applies the new starting
    // page.
    EXPECT_EQ(pages_->CurrentPage(), 3);
}

TEST_F(PageViewTest, ADragPastAShareOfAPageGoesToTheNextOneAndAShortOneSettlesBack) {
    pages_->Setup();
    // 60 pixels = 120 units = 30 percent of a page, to the left: the next page.
    MouseDown(kCentre);
    MouseMove(kCentre - glm::vec2(30, 0));
    MouseMove(kCentre - glm::vec2(60, 0));
    MouseUp(kCentre - glm::vec2(60, 0));
    // The page change is announced on release, while "changed" has to wait until the snap finishes
    // in the frames stepped below.
    EXPECT_EQ(events_, (std::vector<std::string>{"drag begin", "drag end", "changing 1"}));
    harness_.StepFrames(30);
    EXPECT_EQ(pages_->CurrentPage(), 1);
    EXPECT_EQ(events_.back(), "changed 1");
    EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 1.0f / 3.0f, 1e-4f);

    // 10 pixels, slowly: back to the same page, no change.
    events_.clear();
    MouseDown(kCentre);
    // The pointer ends 15 pixels to the right, which is 30 units or 7.5 percent of a page, in the
    // direction of page 0.
    for (int i = 1; i <= 10; ++i)
        MouseMove(kCentre + glm::vec2(i * 1.5f, 0));
    // Holding still before the release separates the movement from the lift, so the release does
    // not count as a flick.
    harness_.StepFrames(10);
    MouseUp(kCentre + glm::vec2(15, 0));
    harness_.StepFrames(30);
    EXPECT_EQ(pages_->CurrentPage(), 1);
    EXPECT_EQ(events_, (std::vector<std::string>{"drag begin", "drag end"}));
    EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 1.0f / 3.0f, 1e-4f);
}

// The buttons are pressed through Press, so no pointer input or frame stepping takes part.
TEST_F(PageViewTest, ButtonsStepPagesAndSwitchOffAtTheEnds) {
    Canvas* canvas = MakeCanvas("Buttons", "UI_1");
    auto* previous =
        MakeImage(canvas->Owner(), "previous", {-400, 0}, {100, 100})->Owner()->AddComponent<Button>();
    auto* next = MakeImage(canvas->Owner(), "next", {400, 0}, {100, 100})->Owner()->AddComponent<Button>();
    pages_->SetButtons(previous, next);
    pages_->Setup();
    EXPECT_FALSE(previous->Interactable());
    EXPECT_TRUE(next->Interactable());
    // With no snap time a page change completes inside Press, so CurrentPage can be read without
    // stepping frames.
    pages_->SetSnapDuration(0);
    next->Press();
    next->Press();
    next->Press();
    EXPECT_EQ(pages_->CurrentPage(), 3);
    EXPECT_FALSE(next->Interactable());
    // Press returns false on a button that is switched off, and this refused press adds nothing to
    // the events compared below.
    EXPECT_FALSE(next->Press());
    previous->Press();
    EXPECT_EQ(pages_->CurrentPage(), 2);
    // Four accepted presses give four pairs, with "changing" ahead of "changed" in each.
    EXPECT_EQ(events_, (std::vector<std::string>{"changing 1", "changed 1", "changing 2", "changed 2",
                                                 "changing 3", "changed 3", "changing 2", "changed 2"}));
}

}  // namespace
}  // namespace engine
