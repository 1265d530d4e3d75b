// The frame's layout pass: which canvases it lays out as they are made, switched, moved and
// destroyed, and sizes that change while the pass runs or between passes.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace engine {
namespace {

class LayoutPassTest : public testing::ViewTest {
protected:
    // A panel with a vertical group that puts its one child 10 units below its top edge; returns
    // the child. Whether a frame's pass reached the panel shows in where the child is.
    RectTransform* GroupedChild(Object* parent, const std::string& name) {
        RectTransform* panel = MakeRect(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {200, 100});
        panel->Owner()->AddComponent<VerticalLayoutGroup>()->SetPadding({0, 0, 10, 0});
        return MakeRect(panel->Owner(), name + "Item", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {50, 20});
    }
    // The child's top edge, measured down from its panel's top edge.
    static float Inset(RectTransform* item) {
        auto* panel = item->Owner()->Parent()->GetComponent<RectTransform>();
        return panel->GetRect().YMax() - (item->Tf().LocalPosition().y + item->GetRect().YMax());
    }
    // Moves the child 60 units below where its group puts it (an inset of 70).
    static void Disturb(RectTransform* item) { item->Tf().SetLocalPosition({0, -30, 0}); }
};

TEST_F(LayoutPassTest, CanvasesAreLaidOutFromTheFrameTheyAreMadeOrSwitchedOn) {
    Canvas* first = MakeCanvas("First");
    RectTransform* a = GroupedChild(first->Owner(), "a");
    harness_.StepFrames(1);
    EXPECT_FLOAT_EQ(Inset(a), 10);

    // A canvas made later, and a copy of the first, are laid out in the next frame too.
    Canvas* second = MakeCanvas("Second");
    RectTransform* b = GroupedChild(second->Owner(), "b");
    Object* copy = Object::Instantiate(*first->Owner());
    RectTransform* c = copy->Find("a/aItem")->GetComponent<RectTransform>();
    Disturb(b);
    Disturb(c);
    harness_.StepFrames(1);
    EXPECT_FLOAT_EQ(Inset(b), 10);
    EXPECT_FLOAT_EQ(Inset(c), 10);

    // Off: a disabled canvas and a canvas under an inactive object are left alone; on again,
    // they are laid out in the same frame.
    first->SetEnabled(false);
    Object* holder = Object::Create("Holder");
    second->Owner()->SetParent(holder, false);
    holder->SetActive(false);
    Disturb(a);
    Disturb(b);
    harness_.StepFrames(1);
    EXPECT_FLOAT_EQ(Inset(a), 70);
    EXPECT_FLOAT_EQ(Inset(b), 70);
    first->SetEnabled(true);
    holder->SetActive(true);
    harness_.StepFrames(1);
    EXPECT_FLOAT_EQ(Inset(a), 10);
    EXPECT_FLOAT_EQ(Inset(b), 10);

    // A destroyed canvas leaves the pass; the others go on after its memory is gone.
    Object::Destroy(copy);
    Component::Destroy(second);
    harness_.StepFrames(2);
    Disturb(a);
    harness_.StepFrames(1);
    EXPECT_FLOAT_EQ(Inset(a), 10);
}

TEST_F(LayoutPassTest, ANestedCanvasIsLaidOutWithItsParentOrAloneUnderADisabledOne) {
    Canvas* outer = MakeCanvas("Outer");
    Object* inner = Object::Create("Inner", outer->Owner());
    inner->AddComponent<Canvas>();
    RectTransform* innerRect = inner->GetComponent<RectTransform>();
    innerRect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    innerRect->SetSizeDelta({0, 0});
    RectTransform* item = GroupedChild(inner, "nested");
    harness_.StepFrames(1);
    EXPECT_FLOAT_EQ(Inset(item), 10);
    // Stretched over the outer canvas, not sized to the screen on its own.
    EXPECT_EQ(innerRect->Size(), glm::vec2(1080, 1920));

    outer->SetEnabled(false);
    Disturb(item);
    harness_.StepFrames(1);
    EXPECT_FLOAT_EQ(Inset(item), 10);

    // Moved out to the scene root, it becomes a root canvas of its own.
    outer->SetEnabled(true);
    inner->SetParent(nullptr, false);
    Disturb(item);
    harness_.StepFrames(1);
    EXPECT_FLOAT_EQ(Inset(item), 10);
    EXPECT_EQ(innerRect->AnchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(innerRect->AnchorMax(), glm::vec2(0.0f));
}

TEST_F(LayoutPassTest, SizesFollowChangesMadeDuringThePassAndBetweenPasses) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* row = MakeRect(canvas->Owner(), "row", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {400, 100});
    row->Owner()->AddComponent<HorizontalLayoutGroup>()->SetChildControlSize(true, true);
    RectTransform* cell = MakeRect(row->Owner(), "cell", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {10, 10});
    auto* element = cell->Owner()->AddComponent<LayoutElement>();
    element->SetPreferredSize(120, 40);
    // Pinned to the cell's top-right corner: its local position is the cell's half size.
    RectTransform* corner = MakeRect(cell->Owner(), "corner", glm::vec2(1.0f), glm::vec2(1.0f), {0, 0}, {4, 4});
    harness_.StepFrames(1);
    EXPECT_EQ(glm::vec2(corner->Tf().LocalPosition()), glm::vec2(60, 20));

    // The group resizes the cell inside the pass; the corner placed after it follows at once.
    element->SetPreferredSize(200, 60);
    harness_.StepFrames(1);
    EXPECT_EQ(glm::vec2(corner->Tf().LocalPosition()), glm::vec2(100, 30));

    // Moved under a rectangle of another size between frames, with nothing set on it: the next
    // pass works the size out again from the new parent.
    RectTransform* wide = MakeRect(canvas->Owner(), "wide", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {600, 300});
    RectTransform* narrow = MakeRect(canvas->Owner(), "narrow", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {200, 80});
    RectTransform* stretched = MakeRect(wide->Owner(), "stretched", glm::vec2(0.0f), glm::vec2(1.0f), {0, 0}, {0, 0});
    RectTransform* pin = MakeRect(stretched->Owner(), "pin", glm::vec2(1.0f), glm::vec2(1.0f), {0, 0}, {4, 4});
    harness_.StepFrames(1);
    EXPECT_EQ(glm::vec2(pin->Tf().LocalPosition()), glm::vec2(300, 150));
    stretched->Owner()->SetParent(narrow->Owner(), false);
    harness_.StepFrames(1);
    EXPECT_EQ(glm::vec2(pin->Tf().LocalPosition()), glm::vec2(100, 40));
}

}  // namespace
}  // namespace engine
