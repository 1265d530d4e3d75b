// Scroll helpers: minimal moves that show a child, and centring an item at once or with a tween.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/scroll/ScrollCenterOnItem.h"
#include "ui/scroll/ScrollRectExtensions.h"

namespace {

using engine::RectTransform;

// World top and bottom of a rectangle.
struct Span {
    // World y grows upward, so top is the larger of the two values.
    float top;
    float bottom;
};
// Takes the extremes over the corners, so the result does not depend on the order in which they
// are returned.
Span WorldSpan(const RectTransform& rect) {
    auto corners = rect.WorldCorners();
    Span span{corners[0].y, corners[0].y};
    for (const auto& c : corners) {
        span.top = std::max(span.top, c.y);
        span.bottom = std::min(span.bottom, c.y);
    }
    return span;
}

// A 400 x 400 vertical view over a 1200-unit list of twelve 100-unit slots, clamped.
class ScrollHelpersTest : public ::testing::Test {
protected:
    // The content is 800 units taller than the view, so its y runs from 0 at the top to 800 at the
    // bottom. Slot i covers 100 * i to 100 * i + 100 below the content's top, which is what the
    // expected numbers in the tests are worked out from.
    ScrollHelpersTest() {
        engine::Object* root = engine::Object::Create("scroll");
        view_ = root->AddComponent<RectTransform>();
        view_->SetSizeDelta({400, 400});
        scroll_ = root->AddComponent<engine::ScrollRect>();
        content_ = MakeTopRect(root, "content", 0, 1200);
        scroll_->SetContent(content_);
        scroll_->SetAxes(false, true);
        scroll_->SetMovement(engine::MovementType::Clamped);
        scroll_->SetInertia(false);
        for (int i = 0; i < 12; ++i)
            slots_.push_back(MakeTopRect(content_->Owner(), "slot", -100.0f * i, 100));
        center_ = root->AddComponent<ScrollCenterOnItem>();
    }
    // Anchors the rectangle to its parent's top edge with the pivot on its own top. A y of 0 is
    // then flush with the parent, negative values go down, and a width delta of 0 means the
    // parent's full width.
    static RectTransform* MakeTopRect(engine::Object* parent, const char* name, float y, float height) {
        auto* rect = engine::Object::Create(name, parent)->AddComponent<RectTransform>();
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({0, height});
        rect->SetAnchoredPosition({0, y});
        return rect;
    }

    engine::testing::Harness harness_;
    RectTransform* view_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<RectTransform*> slots_;
    ScrollCenterOnItem* center_ = nullptr;
};

TEST_F(ScrollHelpersTest, EnsureVisibilityMovesOnlyAsFarAsThePadding) {
    struct Case {
        const char* name;
        float contentY;
        int slot;
        float expectedContentY;
    };
    // Slot 6 ends at 700; with 10 of padding the window must reach 710, so the content moves to
    // 710 - 400 = 310. Slot 2 starts at 200, so coming from 500 the window must begin at 190. From
    // 0, slot 2 already lies between 10 and 390 and nothing moves.
    const Case cases[] = {
        {"inside the padded window", 0, 2, 0},
        {"below: bottom 10 above the view's bottom", 0, 6, 310},
        {"above: top 10 below the view's top", 500, 2, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content_->SetAnchoredPosition({0, c.contentY});
        ScrollRectExtensions::EnsureVisibility(*scroll_, *slots_[c.slot], 10);
        EXPECT_NEAR(content_->AnchoredPosition().y, c.expectedContentY, 1e-3f);
        // Checks the padding in world space too, independently of the expected content position.
        const Span view = WorldSpan(*view_);
        const Span child = WorldSpan(*slots_[c.slot]);
        EXPECT_GE(view.top - child.top, 10 - 1e-3f);
        EXPECT_GE(child.bottom - view.bottom, 10 - 1e-3f);
    }
}

TEST_F(ScrollHelpersTest, ScrollToCallsOnEndAtOnceOrOnTweenCompletion) {
    int ends = 0;
    // A duration of 0 calls onEnd before ScrollTo returns. A normalized position of 0 is the
    // bottom of the list and 1 is the top.
    center_->ScrollTo(0, 0, [&] { ++ends; });
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(center_->verticalNormalizedPos(), 0);

    center_->ScrollToTop(0.5f, [&] { ++ends; });
    EXPECT_EQ(ends, 1);
    // The tween takes 0.5 s, so the second end is reported during this step and not by the call
    // itself.
    harness_.StepSeconds(0.6);
    EXPECT_EQ(ends, 2);
    EXPECT_NEAR(center_->verticalNormalizedPos(), 1, 1e-4f);
}

TEST_F(ScrollHelpersTest, CenterOnItemBringsTheItemToTheViewCentre) {
    int ends = 0;
    // The middle of slot 6 lies at 650, so the view has to start at 450 to have it in its centre
    // at 200.
    center_->CenterOnItem(*slots_[6], 0, [&] { ++ends; });
    EXPECT_EQ(ends, 0);  // the jump does not report an end
    const Span view = WorldSpan(*view_);
    const Span item = WorldSpan(*slots_[6]);
    EXPECT_NEAR((item.top + item.bottom) / 2, (view.top + view.bottom) / 2, 1e-3f);

    // With a duration it tweens and reports its end; the first item clamps to the top.
    center_->CenterOnItem(*slots_[0], 0.3f, [&] { ++ends; });
    harness_.StepSeconds(0.4);
    EXPECT_EQ(ends, 1);
    // The middle of slot 0 lies at 50, which would need the view to start at -150. The position is
    // limited to 0, the top of the list.
    EXPECT_FLOAT_EQ(center_->verticalNormalizedPos(), 1);
}

TEST_F(ScrollHelpersTest, ContentThatFitsTheViewGivesNoMoveRatherThanNaN) {
    // The content is now as tall as the view, so the scrollable range is 0 and dividing by it
    // would give no usable position. The calculation returns 0 and the content stays where it is.
    content_->SetSizeDelta({0, 400});
    center_->CenterOnItem(*slots_[3], 0);
    EXPECT_TRUE(std::isfinite(center_->verticalNormalizedPos()));
    EXPECT_EQ(center_->CalcItemNormalizedPos(*slots_[3]), 0.0f);
    EXPECT_NEAR(content_->AnchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollHelpersTest, CenterOnItemDelayedWaitsOneFrame) {
    center_->CenterOnItemDelayed(*slots_[6], 0);
    // Nothing has moved yet when the call returns; the list is still at the top.
    EXPECT_FLOAT_EQ(center_->verticalNormalizedPos(), 1);
    harness_.StepFrames(2);
    // Centring slot 6 puts the view's start at 450 of the 800 units of range, and 1 - 450 / 800 =
    // 0.4375.
    EXPECT_NEAR(center_->verticalNormalizedPos(), 0.4375f, 1e-4f);
}

}  // namespace
