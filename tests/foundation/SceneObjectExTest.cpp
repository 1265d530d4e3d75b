// Scene-object helpers: where instances land, which parenting keeps what, layer copies, child
// look-up order and component access by path.
#include "foundation/SceneObjectEx.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Object;

// Checks the scene-object helpers on small object trees built by hand in each test. Parents get
// offsets, scales and layers that differ from those of the children, so that a kept world place, a
// kept local place and a copied layer give different numbers. Marker carries a value that shows
// whether component data came along with a copy, and look-ups are compared by pointer, so that two
// objects of the same name can be told apart.
struct Marker : engine::Component {
    int value = 0;
};

// Compares axis by axis with a small tolerance, because positions worked out through parent
// transforms can carry float rounding.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SceneObjectExTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

TEST_F(SceneObjectExTest, MakeInstanceLandsBesideItsTemplateOrLocallyUnderTheParent) {
    Object* holder = Object::Create("holder");
    // The offset separates local from world values: the item at local (1, 2, 0) stands at world
    // (101, 2, 0).
    holder->Tf().SetPosition({100, 0, 0});
    Object* tmpl = Object::Create("item", holder);
    tmpl->Tf().SetLocalPosition({1, 2, 0});
    tmpl->AddComponent<Marker>()->value = 7;

    // No parent: a sibling of the template under the same holder, same local values.
    Object* sibling = SceneObjectEx::MakeInstance(tmpl, nullptr);
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(sibling->Parent(), holder);
    ExpectNear(sibling->Tf().LocalPosition(), {1, 2, 0});

    // A parent elsewhere: the template's local values apply under it, its world place is not kept.
    Object* other = Object::Create("other");
    other->Tf().SetPosition({-50, 10, 0});
    Marker* placed = SceneObjectEx::MakeInstance<Marker>(tmpl, &other->Tf());
    ASSERT_NE(placed, nullptr);
    // The 7 was set on the template's component, so the copy takes over component data and not
    // just the component type.
    EXPECT_EQ(placed->value, 7);
    EXPECT_EQ(placed->Owner()->Parent(), other);
    // Local (1, 2, 0) under a parent at (-50, 10, 0) gives -50 + 1 = -49 and 10 + 2 = 12.
    ExpectNear(placed->Owner()->Tf().Position(), {-49, 12, 0});

    // An inactive template gives an active copy only through the activating form.
    tmpl->SetActive(false);
    EXPECT_FALSE(SceneObjectEx::MakeInstance(tmpl, &other->Tf())->ActiveSelf());
    EXPECT_TRUE(SceneObjectEx::MakeInstanceWithActivate<Marker>(tmpl, &other->Tf())->Owner()->ActiveSelf());

    // A registered template's prototype has no scene parent to share: its copy stands at the root.
    engine::Templates::Get().Register("Prefabs/Test/Pooled",
                                      [](Object& root) { root.AddComponent<Marker>(); });
    Object* prototype = engine::Templates::Get().Load("Prefabs/Test/Pooled");
    Object* fromPrototype = SceneObjectEx::MakeInstance(prototype, nullptr);
    ASSERT_NE(fromPrototype, nullptr);
    EXPECT_EQ(fromPrototype->Parent(), nullptr);
    // The name is the last segment of the registered path, with nothing appended for the copy.
    EXPECT_EQ(fromPrototype->Name(), "Pooled");
    EXPECT_TRUE(fromPrototype->ActiveInHierarchy());

    // A null template gives null in both forms, with or without a parent.
    EXPECT_EQ(SceneObjectEx::MakeInstance(nullptr, &other->Tf()), nullptr);
    EXPECT_EQ(SceneObjectEx::MakeInstance<Marker>(nullptr), nullptr);
}

TEST_F(SceneObjectExTest, ChildParentingKeepsWorldOrLayoutAndCopiesTheLayerToTheChildOnly) {
    Object* canvas = Object::Create("canvas");
    // With the canvas at x = 10, keeping the world place and keeping the local place differ by 10
    // in the checks below.
    canvas->Tf().SetPosition({10, 0, 0});
    canvas->SetLayer(5);
    Object* tmpl = Object::Create("screen");
    auto* rect = tmpl->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({40, -20});
    Object* grandchild = Object::Create("grand", tmpl);
    // Layer 2 is neither the canvas's 5 nor the default 0, so a copy of the layer that went deeper
    // than the child would show.
    grandchild->SetLayer(2);

    Object* ui = SceneObjectEx::NewUIChild(canvas, tmpl);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->Parent(), canvas);
    // The anchored position is taken over unchanged, so the layout is now relative to the canvas.
    EXPECT_EQ(ui->GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(40, -20));
    EXPECT_EQ(ui->Layer(), 5);
    EXPECT_EQ(ui->Find("grand")->Layer(), 2);

    Object* prop = Object::Create("prop");
    prop->Tf().SetLocalPosition({3, 0, 0});
    Object::Create("grand", prop)->SetLayer(2);
    Object* world = SceneObjectEx::NewChild(canvas, prop);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->Parent(), canvas);
    // The prop's world x of 3 is kept under a canvas at 10, so its local x has to become -7.
    ExpectNear(world->Tf().Position(), {3, 0, 0});
    EXPECT_EQ(world->Layer(), 5);
    EXPECT_EQ(world->Find("grand")->Layer(), 2);

    Object* loose = Object::Create("loose");
    loose->Tf().SetPosition({1, 1, 0});
    Object* looseChild = Object::Create("looseChild", loose);
    SceneObjectEx::Add3DChild(canvas, loose);
    ExpectNear(loose->Tf().Position(), {1, 1, 0});
    EXPECT_EQ(loose->Layer(), 5);
    // looseChild was never given a layer and stays at the default 0 while its parent takes 5.
    EXPECT_EQ(looseChild->Layer(), 0);

    Object* panel = Object::Create("panel");
    panel->Tf().SetPosition({2, 0, 0});
    SceneObjectEx::AddUIChild(canvas, panel);
    // The local x of 2 is kept, unlike with Add3DChild, so the panel's world x moves from 2 to 12.
    ExpectNear(panel->Tf().LocalPosition(), {2, 0, 0});
    EXPECT_EQ(panel->Layer(), 5);

    engine::Transform* appended = SceneObjectEx::AppendChild(canvas->Tf(), "Sfx");
    EXPECT_EQ(appended->Owner().Parent(), canvas);
    // The new object stands at the world origin and not at the canvas, which makes its local x
    // -10.
    ExpectNear(appended->Position(), {0, 0, 0});
    EXPECT_EQ(SceneObjectEx::FindChild(canvas, "Sfx"), &appended->Owner());

    // A missing object is reported, not dereferenced.
    SceneObjectEx::AddUIChild(nullptr, panel);
    // The failed call leaves the panel where the earlier AddUIChild put it.
    EXPECT_EQ(panel->Parent(), canvas);
    EXPECT_EQ(SceneObjectEx::NewUIChild(canvas, nullptr), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("SceneObjectEx"));
}

TEST_F(SceneObjectExTest, ResetTransformParentsThenClearsTheLocalPlacement) {
    Object* parent = Object::Create("parent");
    parent->Tf().SetPosition({5, 5, 0});
    parent->Tf().SetLocalScale({2, 2, 2});
    parent->SetLayer(7);
    Object* part = Object::Create("part");
    // Position, rotation and scale all start away from their defaults, so a part that was not
    // reset would show.
    part->Tf().SetPosition({1, 2, 3});
    part->Tf().SetLocalEulerAngles({0, 0, 45});
    part->Tf().SetLocalScale({3, 3, 3});

    SceneObjectEx::ResetTransform(part, parent);
    EXPECT_EQ(part->Parent(), parent);
    EXPECT_EQ(part->Layer(), 7);
    EXPECT_EQ(part->Tf().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(part->Tf().LocalScale(), glm::vec3(1));
    // glm::quat takes w first, so this is the identity rotation.
    EXPECT_EQ(part->Tf().LocalRotation(), glm::quat(1, 0, 0, 0));
    // With a local position of zero the part sits exactly on its parent, whatever the parent's
    // scale of 2.
    ExpectNear(part->Tf().Position(), {5, 5, 0});

    Object* other = Object::Create("other");
    other->Tf().SetLocalPosition({4, 0, 0});
    // Without a parent the object stays at the root, and its local placement is cleared all the
    // same.
    SceneObjectEx::ResetTransform(other->Tf(), nullptr);
    EXPECT_EQ(other->Parent(), nullptr);
    EXPECT_EQ(other->Tf().LocalPosition(), glm::vec3(0));
}

// root
//   A            (index 0)
//     B
//       target   (deep under the first child)
//   C
//     target     (direct child of C)
//   target       (direct child of root, last in index order)
TEST_F(SceneObjectExTest, FindDeepChildPrefersDirectChildrenThenEarlierSubtrees) {
    Object* root = Object::Create("root");
    Object* a = Object::Create("A", root);
    Object* b = Object::Create("B", a);
    Object* deepInA = Object::Create("target", b);
    Object* c = Object::Create("C", root);
    Object* inC = Object::Create("target", c);
    Object* direct = Object::Create("target", root);

    // The direct child wins although it is last in index order: the direct children are tried
    // before any subtree is entered.
    EXPECT_EQ(SceneObjectEx::FindDeepChild(root->Tf(), "target"), &direct->Tf());
    // No frame is stepped after this, so the next look-up must already pass over the destroyed
    // object.
    Object::Destroy(direct);
    // A's subtree is searched to its end before C's: the match three levels down under A beats the
    // one two levels down under C, so this is not a search level by level.
    EXPECT_EQ(SceneObjectEx::FindDeepChild(root->Tf(), "target"), &deepInA->Tf());
    EXPECT_EQ(SceneObjectEx::FindDeepChild(c->Tf(), "target"), &inC->Tf());
    // A path is walked at each level too.
    EXPECT_EQ(SceneObjectEx::FindDeepChild(root->Tf(), "B/target"), &deepInA->Tf());
    EXPECT_EQ(SceneObjectEx::FindDeepChild(root->Tf(), "nothing"), nullptr);
    // The target under B is found but has no Marker yet, hence null; once one is added, the same
    // call returns it.
    EXPECT_EQ(SceneObjectEx::GetDeep<Marker>(root, "target"), nullptr);
    deepInA->AddComponent<Marker>()->value = 3;
    EXPECT_EQ(SceneObjectEx::GetDeep<Marker>(root, "target")->value, 3);
}

TEST_F(SceneObjectExTest, ComponentsByPathAreFoundAddedOrSetAndMissingPathsAddNothing) {
    Object* box = Object::Create("box");
    Object* headline = Object::Create("Headline", box);
    Object* icon = Object::Create("Icon", headline);
    auto* image = icon->AddComponent<engine::Image>();
    // This first "Text" has no Marker and the second one does, which sets up the check on equal
    // names below.
    Object* first = Object::Create("Text", headline);
    Object::Create("Text", headline)->AddComponent<Marker>();

    EXPECT_EQ(SceneObjectEx::Get<engine::Image>(box, "Headline/Icon"), image);
    EXPECT_EQ(SceneObjectEx::Get<engine::Image>(box->Tf(), "Headline/Icon"), image);
    EXPECT_EQ(SceneObjectEx::Get<engine::Image>(image, ""), image);
    // The first child of a name wins, even when a later one has the component.
    EXPECT_EQ(SceneObjectEx::Get<Marker>(box, "Headline/Text"), nullptr);
    EXPECT_EQ(SceneObjectEx::Get<Marker>(box, "Missing"), nullptr);

    // Taken before the failing AddIf, to show that it does not create the missing child on its
    // way.
    const size_t before = headline->ChildCount();
    EXPECT_EQ(SceneObjectEx::AddIf<Marker>(box, "Headline/Missing"), nullptr);
    EXPECT_EQ(headline->ChildCount(), before);
    Marker* added = SceneObjectEx::AddIf<Marker>(box, "Headline/Text");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Owner(), first);
    // A component that is already there is returned; no second one is added.
    EXPECT_EQ(SceneObjectEx::AddIf<Marker>(first), added);

    auto sprite = engine::Sprite::FromPlaceholder("star", {});
    // Set returns the object it was called on, not the one at the path, and does so for a missing
    // path too.
    EXPECT_EQ(SceneObjectEx::Set<engine::Image>(box, "Headline/Icon", sprite), box);
    EXPECT_EQ(image->GetSprite(), sprite);
    // A value that is no sprite clears it; other component types and missing paths change nothing.
    SceneObjectEx::Set<engine::Image>(box, "Headline/Icon", 42);
    EXPECT_EQ(image->GetSprite(), nullptr);
    SceneObjectEx::Set<Marker>(box, "Headline/Text", 5);
    // The 5 is ignored because Marker is not an image; value keeps its default.
    EXPECT_EQ(added->value, 0);
    EXPECT_EQ(SceneObjectEx::Set<engine::Image>(box, "Nowhere", sprite), box);
}

}  // namespace
