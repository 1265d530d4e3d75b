// Sorting layers and orders: summed parent chains, setting values, reaching inactive children, the
// next-layer rule over the game's list, and parent links inside copies of templates.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "app/SortingLayerBase.h"
#include "app/SortingLayerCanvas.h"
#include "app/SortingLayerName.h"
#include "app/SortingLayerRenderer.h"
#include "app/SortingLayerRenderers.h"
#include "app/SortingLayerSortingGroup.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::Object;

// Supplies a view that knows the game's layer list, which the tests use to check components that
// write a layer and an order to a canvas, a renderer or a sorting group. Each component keeps its
// own order, and what it applies is that order plus the total of its parent. A change is written
// to the component's own target at once, but a new order on a parent shows on a child only when
// the child refreshes. A layer name can also be pushed down to the whole subtree.
engine::testing::HarnessOptions WithGameLayers() {
    engine::testing::HarnessOptions options;
    engine::ViewOptions view;
    view.sortingLayers = SortingLayerName::All();
    options.view = view;
    return options;
}

class SortingLayerTest : public ::testing::Test {
protected:
    engine::testing::Harness harness{WithGameLayers()};
};

TEST_F(SortingLayerTest, TheViewUsesTheGameLayerList) {
    const auto& names = engine::SortingLayers::Current().Names();
    // An assert, because the checks below index into the list.
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names.front(), "Default");
    EXPECT_EQ(names[12], "UI_0");
    EXPECT_EQ(names.back(), "UI_6");
}

// root (10) -> child (2) -> grandchild (1): each applies its own order plus its ancestors'.
TEST_F(SortingLayerTest, OrdersAddUpAlongTheParentChain) {
    Object* root = Object::Create("Screen");
    root->AddComponent<engine::Canvas>();
    auto* rootSorting = root->AddComponent<SortingLayerCanvas>();
    rootSorting->SetSortingVal("UI_2", 10);

    Object* child = Object::Create("Card", root);
    auto* sprite = child->AddComponent<engine::SpriteRenderer>();
    auto* childSorting = child->AddComponent<SortingLayerRenderer>();
    childSorting->SetSortingVal("UI_2", 2);

    Object* grandchild = Object::Create("Badge", child);
    auto* group = grandchild->AddComponent<engine::SortingGroup>();
    auto* grandchildSorting = grandchild->AddComponent<SortingLayerSortingGroup>();
    grandchildSorting->SetSortingVal("UI_2", 1);

    harness.StepFrames(1);
    EXPECT_EQ(rootSorting->sortingOrder(), 10);
    EXPECT_EQ(childSorting->sortingOrder(), 12);
    EXPECT_EQ(grandchildSorting->sortingOrder(), 13);
    // The parent's total, 10 + 2 = 12, and not the parent's own order of 2. Adding its own 1 gives
    // the 13 above.
    EXPECT_EQ(grandchildSorting->sortingParentOrder(), 12);
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->SortingOrder(), 10);
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->SortingLayerName(), "UI_2");
    EXPECT_EQ(sprite->SortingOrder(), 12);
    EXPECT_EQ(sprite->SortingLayerName(), "UI_2");
    EXPECT_EQ(group->SortingOrder(), 13);

    // A container's new order reaches a descendant when the descendant refreshes.
    rootSorting->SetSortingVal("", 20);
    EXPECT_EQ(sprite->SortingOrder(), 12);
    // Reads the chain again: 20 + 2 = 22. Until then the sprite keeps the 12 it was last given.
    childSorting->RefreshComponents();
    EXPECT_EQ(sprite->SortingOrder(), 22);
}

// One call of SetSortingVal on a component that stands at UI_1 with order 3, and the state
// expected afterwards.
struct SetValCase {
    const char* label;
    std::string name;
    // Optional, because no number could stand for "leave it": negative orders such as -2 are valid
    // values.
    std::optional<int> order;
    const char* expectedName;
    int expectedOrder;
};

// Each case gets a fresh fixture, so no order or layer carries over from the case before.
class SortingSetValTest : public SortingLayerTest, public ::testing::WithParamInterface<SetValCase> {};

TEST_P(SortingSetValTest, TakesANonEmptyNameAndAGivenOrder) {
    const SetValCase& c = GetParam();
    Object* object = Object::Create("Sprite");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* sorting = object->AddComponent<SortingLayerRenderer>();
    // The starting state that the cases fall back to. An empty name must keep UI_1 and a missing
    // order must keep 3.
    sorting->SetSortingVal("UI_1", 3);

    sorting->SetSortingVal(c.name, c.order);
    EXPECT_EQ(sorting->sortingLayerName(), c.expectedName);
    EXPECT_EQ(sorting->ownSortingOrder(), c.expectedOrder);
    // The renderer is checked as well as the component, without stepping a frame, so the new
    // values must be applied within the call.
    EXPECT_EQ(sprite->SortingLayerName(), c.expectedName);
    EXPECT_EQ(sprite->SortingOrder(), c.expectedOrder);
}

// The label becomes part of the test name, so it must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, SortingSetValTest,
                         ::testing::ValuesIn(std::vector<SetValCase>{
                             {"OrderOnly", "", 5, "UI_1", 5},
                             {"NameOnly", "UI_3", std::nullopt, "UI_3", 3},
                             {"Both", "Monster", -2, "Monster", -2},
                             {"Neither", "", std::nullopt, "UI_1", 3},
                         }),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SortingLayerTest, SetSortingLayerReachesInactiveChildrenAndKeepsOrders) {
    Object* root = Object::Create("Popup");
    root->AddComponent<engine::Canvas>();
    auto* rootSorting = root->AddComponent<SortingLayerCanvas>();
    rootSorting->SetSortingVal("UI_0", 1);

    Object* hidden = Object::Create("Hidden", root);
    // Switched off before anything is added to it, so this whole branch is set up and changed
    // while inactive.
    hidden->SetActive(false);
    auto* hiddenSprite = hidden->AddComponent<engine::SpriteRenderer>();
    auto* hiddenSorting = hidden->AddComponent<SortingLayerRenderer>();
    hiddenSorting->SetSortingVal("UI_0", 5);

    Object* underHidden = Object::Create("UnderHidden", hidden);
    underHidden->AddComponent<engine::SpriteRenderer>();
    auto* deepSorting = underHidden->AddComponent<SortingLayerRenderers>();
    // Called after the SpriteRenderer was added and before the values are set, so that the set
    // below has a renderer to write to.
    deepSorting->CollectComponents();
    deepSorting->SetSortingVal("UI_0", 2);

    Object* shown = Object::Create("Shown", root);
    auto* shownSorting = shown->AddComponent<SortingLayerRenderer>();  // no renderer: nothing to apply
    shownSorting->SetSortingVal("UI_0", 7);

    // With false, only the root itself changes and the child stays on UI_0.
    rootSorting->SetSortingLayer("UI_4", false);
    EXPECT_EQ(rootSorting->sortingLayerName(), "UI_4");
    EXPECT_EQ(hiddenSorting->sortingLayerName(), "UI_0");

    // The root is already on UI_4, yet the call must still reach the children. Returning early on
    // an unchanged name would break this.
    rootSorting->SetSortingLayer("UI_4", true);
    for (SortingLayerBase* each :
         std::vector<SortingLayerBase*>{rootSorting, hiddenSorting, deepSorting, shownSorting}) {
        SCOPED_TRACE(each->Owner()->Name());
        EXPECT_EQ(each->sortingLayerName(), "UI_4");
    }
    // Only the layer name is pushed down. Overwriting the children's own orders would lose their
    // stacking within the popup.
    EXPECT_EQ(hiddenSorting->ownSortingOrder(), 5);
    EXPECT_EQ(deepSorting->ownSortingOrder(), 2);
    EXPECT_EQ(shownSorting->ownSortingOrder(), 7);
    // Applied at once, although the renderers' objects are inactive: 1 + 5, then 1 + 5 + 2.
    EXPECT_EQ(hiddenSprite->SortingLayerName(), "UI_4");
    EXPECT_EQ(hiddenSprite->SortingOrder(), 6);
    EXPECT_EQ(underHidden->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 8);
    harness.StepFrames(2);
}

// A starting layer, the number of steps through the list and the layer that must come out.
struct LayerStepCase {
    const char* base;
    int offset;
    const char* expected;
};

class SortingNextLayerTest : public SortingLayerTest, public ::testing::WithParamInterface<LayerStepCase> {};

TEST_P(SortingNextLayerTest, StepsThroughTheListClamped) {
    const LayerStepCase& c = GetParam();
    EXPECT_EQ(SortingLayerBase::GetSortingLayerName(c.base, c.offset), c.expected);
}

// UI_0 has index 12 and the last of the 19 layers index 18, so 12 + 100 is held at 18, UI_6. A
// name not in the list gives Default whatever the offset: the empty name with 3 does not step to a
// fourth layer. INT_MAX added to an index above zero does not fit in an int, so the step must be
// limited without overflowing.
INSTANTIATE_TEST_SUITE_P(Cases, SortingNextLayerTest,
                         ::testing::ValuesIn(std::vector<LayerStepCase>{
                             {"UI_2", 1, "UI_3"},
                             {"UI_6", 1, "UI_6"},
                             {"ForeGround", 1, "UI_0"},
                             {"NotALayer", 1, "Default"},
                             {"", 3, "Default"},
                             {"Default", -1, "Default"},
                             {"UI_0", 100, "UI_6"},
                             {"Monster", INT_MAX, "UI_6"},
                             {"UI_6", INT_MIN, "Default"},
                         }));

TEST_F(SortingLayerTest, NextLayerOfTheComponent) {
    Object* object = Object::Create("Screen");
    auto* sorting = object->AddComponent<SortingLayerCanvas>();
    // The order is left out, so only the layer changes.
    sorting->SetSortingVal("UI_6");
    EXPECT_EQ(sorting->GetNextSortingLayerName(), "UI_6");
    sorting->SetSortingVal("UI_2");
    EXPECT_EQ(sorting->GetNextSortingLayerName(), "UI_3");
    // A name missing from the list is stored without complaint, and only the step to the next
    // layer falls back to Default.
    sorting->SetSortingVal("Nowhere");
    EXPECT_EQ(sorting->GetNextSortingLayerName(), "Default");
}

TEST_F(SortingLayerTest, ResetTakesTheParentLayerOrTheFirstUiLayer) {
    Object* root = Object::Create("Root");
    auto* rootSorting = root->AddComponent<SortingLayerCanvas>();
    // No ancestor has a sorting component, so the fallback UI_0 applies.
    rootSorting->Reset();
    EXPECT_EQ(rootSorting->sortingLayerName(), "UI_0");
    rootSorting->SetSortingVal("UI_5");

    Object* child = Object::Create("Child", root);
    auto* childSorting = child->AddComponent<SortingLayerRenderer>();
    // Reset looks up the chain for the nearest sorting component, stores it as parent and takes
    // over its layer, here UI_5 instead of the fallback.
    childSorting->Reset();
    EXPECT_EQ(childSorting->sortingLayerName(), "UI_5");
    EXPECT_EQ(childSorting->parent.Get(), rootSorting);
}

TEST_F(SortingLayerTest, CanvasSetUpAddsACanvasThatSortsOnItsOwn) {
    Object* object = Object::Create("Popup", Object::Create("Screen"));
    auto* sorting = object->AddComponent<SortingLayerCanvas>();
    // The object starts without a canvas, so this call has to add one and keep a reference to it.
    // The checks below make sure that it is the one on this same object.
    sorting->OnValidate();
    ASSERT_NE(sorting->canvas.Get(), nullptr);
    EXPECT_EQ(sorting->canvas.Get(), object->GetComponent<engine::Canvas>());
    EXPECT_TRUE(sorting->canvas->OverrideSorting());
}

// Copies of a template keep their chain inside the copy: a copy's child adds the copy's order.
TEST_F(SortingLayerTest, CopiesOfATemplateLinkInsideTheCopy) {
    engine::Templates::Get().Register("UI/Test/Popup", [](Object& root) {
        root.AddComponent<engine::Canvas>();
        auto* rootSorting = root.AddComponent<SortingLayerCanvas>();
        rootSorting->SetSortingVal("UI_1", 4);
        Object* child = Object::Create("Icon", &root);
        child->AddComponent<engine::SpriteRenderer>();
        auto* childSorting = child->AddComponent<SortingLayerRenderer>();
        // Links the child to the template's own root and takes its layer, UI_1. The empty name in
        // the next call leaves that layer alone and sets only the order.
        childSorting->Reset();
        childSorting->SetSortingVal("", 1);
    });
    Object* first = engine::Templates::Get().Instantiate("UI/Test/Popup");
    // Two copies are needed: with a single one, a link that still pointed at the template would
    // give the same order.
    Object* second = engine::Templates::Get().Instantiate("UI/Test/Popup");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Only this copy's root changes, and it does so before the frame in which the copies are
    // stepped.
    second->GetComponent<SortingLayerCanvas>()->SetSortingVal("", 30);
    harness.StepFrames(1);

    auto* firstChild = first->Find("Icon")->GetComponent<SortingLayerRenderer>();
    auto* secondChild = second->Find("Icon")->GetComponent<SortingLayerRenderer>();
    // Checks the link itself, since a wrong parent with an equal order would pass the sums below.
    EXPECT_EQ(firstChild->parent.Get(), first->GetComponent<SortingLayerCanvas>());
    EXPECT_EQ(secondChild->parent.Get(), second->GetComponent<SortingLayerCanvas>());
    EXPECT_EQ(first->Find("Icon")->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 5);
    // 30 + 1 = 31, while the first copy stays at 4 + 1 = 5. A link to the template or to the other
    // copy would give 5 here too.
    EXPECT_EQ(second->Find("Icon")->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 31);
    EXPECT_EQ(second->Find("Icon")->GetComponent<engine::SpriteRenderer>()->SortingLayerName(), "UI_1");
}

}  // namespace
