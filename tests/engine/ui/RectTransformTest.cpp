// Rectangle transforms: anchors, pivots and sizes against the rectangles they give, and how direct
// moves of the transform and later changes of the parent are followed.
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a
// rectangle inside a parent 400 x 200. A table of these cases drives one parameterised test, which
// compares all four corners and the size. A second group of tests uses a fixture with the same
// parent and one child to cover what happens afterwards: direct moves, parent resizes, pivot
// changes, edge insets and offsets. Results are read straight after the setters, with no frame
// stepped.
struct AnchorCase {
    const char* name;
    // Anchors are fractions of the parent, with 0 at the left or bottom and 1 at the right or top.
    // Anchors from 0.25 to 0.75 span half the parent, 200 of 400.
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    // A fraction of the element's own rectangle. This is the point that the position below places.
    glm::vec2 pivot;
    // The offset of the pivot from the anchors. In the moved case, x 30 with a centred pivot and a
    // width of 100 puts the left edge at 30 - 50 = -20.
    glm::vec2 position;
    // Added to the span between the anchors: -20 on a full stretch gives 400 - 20 = 380. When both
    // anchors coincide the span is zero and this is the size itself.
    glm::vec2 sizeDelta;
    Rect expected;  // in the parent's local space (parent: 400 x 200, pivot at its centre)
};

// The parent spans x -200..200 and y -100..100.
const AnchorCase kAnchorCases[] = {
    {"centre, centre pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {-50, -25, 100, 50}},
    {"centre, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -10}, {100, 50}, {-20, -35, 100, 50}},
    {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
    {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
    {"top-left corner, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {60, 30}, {-190, 60, 60, 30}},
    {"bottom-right corner, bottom-right pivot",
     {1, 0},
     {1, 0},
     {1, 0},
     {-5, 5},
     {50, 20},
     {145, -95, 50, 20}},
    {"top edge stretched horizontally", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {-200, 60, 400, 40}},
    {"left column stretched vertically", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {80, 0}, {-200, -100, 80, 200}},
    {"centre, pivot at the lower-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {40, 40}, {0, 0, 40, 40}},
    {"half anchors", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}},
};

class AnchorLayoutTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorLayoutTest, GivesTheExpectedRectangleAndCornerOrder) {
    const AnchorCase& c = GetParam();
    testing::Harness harness;
    Object* parent = Object::Create("Parent");
    auto* parentRect = parent->AddComponent<RectTransform>();
    parentRect->SetSizeDelta({400, 200});

    Object* child = Object::Create("Child", parent);
    auto* rect = child->AddComponent<RectTransform>();
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.position);

    // The parent is left at the origin without scale or rotation, so world corners can be compared
    // directly with rectangles given in the parent's local space.
    auto corners = rect->WorldCorners();
    const float eps = 1e-3f;
    // Bottom-left, top-left, top-right, bottom-right.
    EXPECT_NEAR(corners[0].x, c.expected.x, eps);
    EXPECT_NEAR(corners[0].y, c.expected.y, eps);
    EXPECT_NEAR(corners[1].x, c.expected.x, eps);
    EXPECT_NEAR(corners[1].y, c.expected.YMax(), eps);
    EXPECT_NEAR(corners[2].x, c.expected.XMax(), eps);
    EXPECT_NEAR(corners[2].y, c.expected.YMax(), eps);
    EXPECT_NEAR(corners[3].x, c.expected.XMax(), eps);
    EXPECT_NEAR(corners[3].y, c.expected.y, eps);
    EXPECT_NEAR(rect->Width(), c.expected.width, eps);
    EXPECT_NEAR(rect->Height(), c.expected.height, eps);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AnchorLayoutTest, ::testing::ValuesIn(kAnchorCases),
                         [](const ::testing::TestParamInfo<AnchorCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in parameter
                             // names and needs them unique. "centre, moved" becomes
                             // "centre__moved", so two names must not differ in punctuation alone.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// Holds a 400 x 200 parent and a child that starts with default anchors and pivot, so each test
// sets just what it is about. Corner values in the tests are measured from the parent's centre at
// the origin.
class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        parent_ = Object::Create("Parent");
        parentRect_ = parent_->AddComponent<RectTransform>();
        parentRect_->SetSizeDelta({400, 200});
        child_ = Object::Create("Child", parent_);
        rect_ = child_->AddComponent<RectTransform>();
    }
    testing::Harness harness_;
    Object* parent_;
    RectTransform* parentRect_;
    Object* child_;
    RectTransform* rect_;
};

TEST_F(RectTransformTest, ADirectMoveOfTheTransformIsKeptAsAnchoredPosition) {
    rect_->SetAnchors({0, 0}, {1, 1});
    rect_->SetSizeDelta({-100, -100});
    // A tween moving the element writes the transform directly.
    child_->Tf().SetLocalPosition({15, 25, 0});
    // With full-stretch anchors and a centred pivot, the anchored position is measured from the
    // parent's centre, which is also its local origin. The two positions are therefore equal.
    EXPECT_EQ(rect_->AnchoredPosition(), glm::vec2(15, 25));
    // A later parent resize keeps that offset from the anchors.
    parentRect_->SetSizeDelta({600, 300});
    EXPECT_EQ(glm::vec2(child_->Tf().LocalPosition()), glm::vec2(15, 25));
    // The anchors now span 600, and the size delta of -100 is kept.
    EXPECT_FLOAT_EQ(rect_->Width(), 500);
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSize) {
    rect_->SetAnchors({0, 0}, {1, 0});
    rect_->SetPivot({0.5f, 0});
    rect_->SetSizeDelta({0, 30});
    // The parent is resized after the child is set up, so the child's corners have to be worked
    // out from the new width: -400 to 400. The bottom edge stays at -100 and the fixed height of
    // 30 ends at -70.
    parentRect_->SetSizeDelta({800, 200});
    auto corners = rect_->WorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, -400);
    EXPECT_FLOAT_EQ(corners[0].y, -100);
    EXPECT_FLOAT_EQ(corners[2].x, 400);
    EXPECT_FLOAT_EQ(corners[2].y, -70);
}

TEST_F(RectTransformTest, ThePivotIsThePointTheAnchoredPositionPlaces) {
    rect_->SetSizeDelta({100, 40});
    rect_->SetAnchoredPosition({10, 10});
    // Changing the pivot keeps the anchored position and moves the rectangle. With the centred
    // pivot the top-left corner was at (10 - 50, 10 + 20) = (-40, 30); now it is at (10, 10).
    rect_->SetPivot({0, 1});
    auto corners = rect_->WorldCorners();
    EXPECT_FLOAT_EQ(corners[1].x, 10);  // the top-left corner sits at the anchored position
    EXPECT_FLOAT_EQ(corners[1].y, 10);
    EXPECT_EQ(rect_->AnchoredPosition(), glm::vec2(10, 10));
}

TEST_F(RectTransformTest, InsetFromAParentEdgeAnchorsToThatEdge) {
    rect_->SetInsetAndSizeFromParentEdge(RectEdge::Top, 20, 50);
    // Each call sets one axis, so this one must leave the vertical result alone. Vertically the
    // top is 100 - 20 = 80 and the bottom 80 - 50 = 30; horizontally the left is -200 + 10 = -190
    // and the right -190 + 70 = -120.
    rect_->SetInsetAndSizeFromParentEdge(RectEdge::Left, 10, 70);
    auto corners = rect_->WorldCorners();
    EXPECT_FLOAT_EQ(corners[1].x, -190);  // top-left
    EXPECT_FLOAT_EQ(corners[1].y, 80);
    EXPECT_FLOAT_EQ(corners[3].x, -120);  // bottom-right
    EXPECT_FLOAT_EQ(corners[3].y, 30);
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerOnly) {
    rect_->SetAnchors({0, 0}, {1, 1});
    rect_->SetSizeDelta({0, 0});
    rect_->SetOffsetMin({10, 20});
    // The minimum offset is measured from the lower-left anchor and the maximum from the
    // upper-right, so negative values here pull the corner inwards: 200 - 30 = 170 and 100 - 40 =
    // 60. The lower-left corner set before must stay at (-190, -80).
    rect_->SetOffsetMax({-30, -40});
    auto corners = rect_->WorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, -190);
    EXPECT_FLOAT_EQ(corners[0].y, -80);
    EXPECT_FLOAT_EQ(corners[2].x, 170);
    EXPECT_FLOAT_EQ(corners[2].y, 60);
}

}  // namespace
}  // namespace engine
