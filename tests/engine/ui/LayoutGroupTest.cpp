// Layout groups, layout elements and size fitters: where children end up.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace engine {
namespace {

// Checks where layout groups put the children of one 400 x 300 panel and how large they make them.
// The constructor builds the canvas and panel, each test adds a group and children, and a stepped
// frame or a forced rebuild runs the layout before anything is measured. Most positions are read
// through a helper that measures from the panel's top-left corner, so expected rectangles can be
// worked out from padding, spacing and sizes. The last test looks at the panel's own size instead.
class LayoutGroupTest : public testing::ViewTest {
protected:
    LayoutGroupTest() {
        canvas_ = MakeCanvas("Canvas");
        panel_ = MakeRect(canvas_->Owner(), "panel", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {400, 300});
    }
    RectTransform* AddChild(const std::string& name, glm::vec2 size) {
        return MakeRect(panel_->Owner(), name, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, size);
    }
    // A child's rectangle in the panel's space: x from the left edge, y down from the top edge.
    Rect FromTopLeft(RectTransform* child) {
        auto corners = child->WorldCorners();
        // Going through the panel's local space takes the canvas scale and position out, so the
        // results are in layout units and not in world units.
        const glm::mat4 toPanel = panel_->Tf().WorldToLocal();
        for (auto& c : corners)
            c = glm::vec3(toPanel * glm::vec4(c, 1.0f));
        const Rect panel = panel_->GetRect();
        // The matrix round trip leaves small float errors. Rounding to a thousandth lets the tests
        // compare whole rectangles with EXPECT_EQ.
        auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
        // Corners run bottom-left, top-left, top-right, bottom-right. Local y grows upwards, so
        // the distance down is the panel's YMax minus the child's top.
        return {round(corners[1].x - panel.x), round(panel.YMax() - corners[1].y),
                round(corners[2].x - corners[1].x), round(corners[1].y - corners[0].y)};
    }
    Canvas* canvas_;
    RectTransform* panel_;
};

TEST_F(LayoutGroupTest, AVerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
    auto* group = panel_->Owner()->AddComponent<VerticalLayoutGroup>();
    // The values are left, right, top and bottom.
    group->SetPadding({10, 10, 20, 0});
    group->SetSpacing(5);
    group->SetChildAlignment(TextAnchor::UpperCenter);
    RectTransform* a = AddChild("a", {100, 40});
    RectTransform* b = AddChild("b", {200, 60});
    RectTransform* hidden = AddChild("hidden", {50, 50});
    hidden->Owner()->SetActive(false);
    harness_.StepFrames(1);
    // The padded width is 380 starting at 10, so a child 100 wide sits at 10 + (380 - 100) / 2 =
    // 150. The second child starts at 20 + 40 + 5 = 65.
    EXPECT_EQ(FromTopLeft(a), (Rect{150, 20, 100, 40}));
    EXPECT_EQ(FromTopLeft(b), (Rect{100, 65, 200, 60}));

    // Controlling widths with force-expand fills the padded width; heights stay.
    group->SetChildControlSize(true, false);
    group->SetChildForceExpand(true, false);
    harness_.StepFrames(1);
    EXPECT_EQ(FromTopLeft(a), (Rect{10, 20, 380, 40}));
    EXPECT_EQ(FromTopLeft(b), (Rect{10, 65, 380, 60}));
}

TEST_F(LayoutGroupTest, FlexibleChildrenShareTheFreeSpace) {
    auto* group = panel_->Owner()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlSize(true, true);
    RectTransform* fixed = AddChild("fixed", {0, 0});
    fixed->Owner()->AddComponent<LayoutElement>()->SetPreferredSize(100, 50);
    RectTransform* grow = AddChild("grow", {0, 0});
    auto* element = grow->Owner()->AddComponent<LayoutElement>();
    element->SetPreferredSize(50, 50);
    // A flexible width of 1 makes this child take spare width; the -1 gives the height no flexible
    // share, so it stays at the preferred 50 in a panel 300 high.
    element->SetFlexibleSize(1, -1);
    RectTransform* ignored = AddChild("ignored", {30, 30});
    ignored->Owner()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    harness_.StepFrames(1);
    EXPECT_EQ(FromTopLeft(fixed), (Rect{0, 0, 100, 50}));
    // The preferred widths use 100 + 50 of 400. The remaining 250 goes to the one child with a
    // flexible width: 50 + 250 = 300.
    EXPECT_EQ(FromTopLeft(grow), (Rect{100, 0, 300, 50}));
    // Left where it was: centred in the panel.
    EXPECT_EQ(FromTopLeft(ignored), (Rect{185, 135, 30, 30}));
}

TEST_F(LayoutGroupTest, AGridFillsRowsFromItsStartCorner) {
    auto* grid = panel_->Owner()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    // Five cells in three columns make two rows, with the fourth cell starting the second.
    grid->SetConstraint(GridConstraint::FixedColumnCount, 3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(AddChild("c" + std::to_string(i), {10, 10}));
    LayoutSystem::Rebuild(*panel_);  // a forced rebuild, no frame needed
    EXPECT_EQ(FromTopLeft(cells[0]), (Rect{0, 0, 100, 50}));
    // Each column advances by 100 + 10, so the third starts at 220. Rows advance by 50 + 10. The
    // children's own 10 x 10 size is replaced by the cell size.
    EXPECT_EQ(FromTopLeft(cells[2]), (Rect{220, 0, 100, 50}));
    EXPECT_EQ(FromTopLeft(cells[3]), (Rect{0, 60, 100, 50}));
    grid->SetStartCorner(GridCorner::UpperRight);
    LayoutSystem::Rebuild(*panel_);
    // The order is mirrored within the block of cells, which is 3 * 100 + 2 * 10 = 320 wide and
    // stays at the panel's left. The first cell therefore starts at 220, not at 300.
    EXPECT_EQ(FromTopLeft(cells[0]).x, 220);
    EXPECT_FLOAT_EQ(grid->Calculate(1).preferred, 110);  // two rows and one spacing
}

TEST_F(LayoutGroupTest, AContentSizeFitterGrowsWithItsList) {
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // where it is.
    panel_->SetPivot({0.5f, 1});
    auto* group = panel_->Owner()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({0, 0, 5, 5});
    panel_->Owner()->AddComponent<ContentSizeFitter>()->SetFit(FitMode::Unconstrained,
                                                               FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i)
        AddChild("row" + std::to_string(i), {300, 100});
    harness_.StepFrames(1);
    // The height comes to 440 in place of the initial 300, while the unconstrained width keeps its
    // 400.
    EXPECT_FLOAT_EQ(panel_->Height(), 5 + 4 * 100 + 3 * 10 + 5);
    EXPECT_FLOAT_EQ(panel_->Width(), 400);
}

}  // namespace
}  // namespace engine
