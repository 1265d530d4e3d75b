// Scene objects: hierarchy, look-ups, references and copies.
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace engine {
namespace {

struct Marker : Component {
    int value = 0;
};

TEST(ObjectTest, FindByPathTakesFirstMatchInIndexOrder) {
    testing::Harness harness;
    Object* root = Object::Create("Root");
    Object* a1 = Object::Create("A", root);
    // A second child with the same name but without children. The path look-up has to enter the
    // first "A" to reach "B".
    Object::Create("A", root);
    Object* b = Object::Create("B", a1);
    // Paths are relative to the object asked, so its own name is not part of them. FindDeep
    // differs: it also considers the object itself, as the last check shows.
    EXPECT_EQ(root->Find("A/B"), b);
    EXPECT_EQ(root->Find("A/C"), nullptr);
    EXPECT_EQ(root->FindDeep("B"), b);
    EXPECT_EQ(root->FindDeep("Root"), root);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Holds references in the forms a copy must redirect: to an object, to a component, and inside a
// vector. The plain value shows that ordinary fields are carried over as they are.
struct Link : Component {
    Ref<Object> target;
    Ref<Link> partner;
    std::vector<Ref<Object>> list;
    int value = 0;
};

struct NotCopyable : Component {
    // Declaring a copy constructor, even a deleted one, suppresses the implicit default
    // constructor, which AddComponent<NotCopyable>() needs.
    NotCopyable() = default;
    NotCopyable(const NotCopyable&) = delete;
};

TEST(CloneTest, ReferencesInsideTheTreePointIntoTheCopy) {
    testing::Harness harness;
    Object* outside = Object::Create("outside");
    Object* root = Object::Create("Root");
    Object* child = Object::Create("Child", root);
    child->Tf().SetLocalPosition({1, 2, 0});
    Link* rootLink = root->AddComponent<Link>();
    Link* childLink = child->AddComponent<Link>();
    rootLink->target = child;
    rootLink->partner = childLink;
    // One entry inside the tree and one outside, so each element has to be judged on its own when
    // the vector is copied.
    rootLink->list = {Ref<Object>(child), Ref<Object>(outside)};
    rootLink->value = 7;
    childLink->target = outside;

    Object* copy = Object::Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Root(Clone)");
    // Only the copied root gets the "(Clone)" suffix; children keep their names, so the same paths
    // work in the copy.
    Object* copiedChild = copy->Find("Child");
    ASSERT_NE(copiedChild, nullptr);
    Link* copiedLink = copy->GetComponent<Link>();
    EXPECT_EQ(copiedLink->value, 7);
    EXPECT_EQ(copiedLink->target.Get(), copiedChild);
    EXPECT_EQ(copiedLink->partner.Get(), copiedChild->GetComponent<Link>());
    EXPECT_EQ(copiedLink->list[0].Get(), copiedChild);
    EXPECT_EQ(copiedLink->list[1].Get(), outside);  // outside the tree: unchanged
    EXPECT_EQ(copiedChild->GetComponent<Link>()->target.Get(), outside);
    EXPECT_EQ(copiedChild->Tf().LocalPosition(), glm::vec3(1, 2, 0));
    // The original is untouched.
    EXPECT_EQ(rootLink->target.Get(), child);
}

TEST(CloneTest, CopyOfAnInactiveTreeRunsItsHooksOnActivation) {
    testing::Harness harness;
    struct Counted : Component {
        // The copy takes over the pointer, so source and copy count into the same integer.
        int* creates;
        explicit Counted(int* c) : creates(c) {}
        void OnCreate() override { ++*creates; }
    };
    int creates = 0;
    Object* source = Object::Create("source");
    source->AddComponent<Counted>(&creates);
    source->SetActive(false);
    // The source's create hook has already run, giving 1. The copy takes over the inactive flag,
    // so its own hook waits and the count reaches 2 only at SetActive(true).
    Object* copy = Object::Instantiate(*source);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(creates, 1);
    copy->SetActive(true);
    EXPECT_EQ(creates, 2);
}

TEST(CloneTest, AComponentThatCannotBeCopiedIsLeftOutWithALogLine) {
    testing::Harness harness;
    Object* source = Object::Create("source");
    source->AddComponent<NotCopyable>();
    // A copyable neighbour, to show that leaving one component out does not stop the rest from
    // being copied.
    source->AddComponent<Link>();
    Object* copy = Object::Instantiate(*source);
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
    EXPECT_NE(copy->GetComponent<Link>(), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("cannot be copied"));
}

// Not derived from Component, so a look-up by this type has to find components through their other
// base class.
struct Iface {
    virtual ~Iface() = default;
};
struct WithIface : Component, Iface {};

TEST(LookupTest, ChildrenSearchesFollowHierarchyOrderAndActiveFlags) {
    testing::Harness harness;
    Object* root = Object::Create("root");
    Object* a = Object::Create("a", root);
    Object* b = Object::Create("b", root);
    Object* a1 = Object::Create("a1", a);
    auto* onB = b->AddComponent<WithIface>();
    auto* onA1 = a1->AddComponent<WithIface>();
    // The search is depth first: a1 lies below a, the first child, so it comes before b although
    // it is one level deeper.
    EXPECT_EQ(root->GetComponentInChildren<Iface>(), onA1);
    EXPECT_EQ(root->GetComponentsInChildren<Iface>(), (std::vector<Iface*>{onA1, onB}));
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<WithIface>(), (std::vector<WithIface*>{onB}));
    EXPECT_EQ(root->GetComponentsInChildren<WithIface>(true), (std::vector<WithIface*>{onA1, onB}));
    // The search starts at the object itself. Here a1's own component is passed over because its
    // parent a is inactive, and passing true finds it.
    EXPECT_EQ(a1->GetComponentInParent<WithIface>(), nullptr);
    EXPECT_EQ(a1->GetComponentInParent<WithIface>(true), onA1);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1);
}

// GetComponent remembers its last answer per object: every change to the list of components
// must be seen by the next look-up, a null answer included.
TEST(LookupTest, GetComponentSeesEveryChangeToTheComponentList) {
    testing::Harness harness;
    Object* object = Object::Create("object");
    object->AddComponent<WithIface>();
    // Asked before any Marker exists, so that a remembered null answer would show up in the
    // look-up after AddComponent.
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    auto* first = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), first);
    auto* second = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), first);
    EXPECT_NE(object->GetComponent<Iface>(), nullptr);  // another class in between
    EXPECT_EQ(object->GetComponent<Marker>(), first);
    Component::Destroy(first);  // no longer found at once, freed at the end of the frame
    EXPECT_EQ(object->GetComponent<Marker>(), second);
    // The list changes a second time when the destroyed component is really removed, and the
    // answer must survive that as well.
    harness.StepFrames(1);
    EXPECT_EQ(object->GetComponent<Marker>(), second);
    Component::Destroy(second);
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    harness.StepFrames(1);
    auto* third = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), third);
}

TEST(LookupTest, TypeNamesCarryTheirNamespaces) {
    EXPECT_EQ(TypeName<Link>(), "engine.(anonymous namespace).Link");
    EXPECT_EQ(ShortTypeName<Link>(), "Link");
    EXPECT_EQ(detail::ShortTypeName("Velmora.PoolingSystem.PoolMan"), "PoolMan");
    // Only dots outside the angle brackets separate namespaces; cutting at the last dot would
    // leave "Baz>".
    EXPECT_EQ(detail::ShortTypeName("Foo<Bar.Baz>"), "Foo<Bar.Baz>");
}

TEST(ObjectTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    testing::Harness harness;
    Object* parent = Object::Create("parent");
    parent->Tf().SetPosition({10, 0, 0});
    parent->Tf().SetLocalScale({2, 2, 1});
    Object* o = Object::Create("o");
    o->Tf().SetPosition({12, 4, 0});
    // By default the world placement is kept and the local values are recomputed: (12 - 10) / 2 =
    // 1, 4 / 2 = 2, and the scale 1 / 2 = 0.5. These values are exact in binary, so the vectors
    // can be compared for equality.
    o->SetParent(parent);
    EXPECT_EQ(o->Tf().Position(), glm::vec3(12, 4, 0));
    EXPECT_EQ(o->Tf().LocalPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(o->Tf().LocalScale(), glm::vec3(0.5f, 0.5f, 1));

    Object* other = Object::Create("other");
    other->Tf().SetLocalPosition({1, 1, 0});
    // With false the local values stay and the world position follows from the parent: 10 + 1 * 2
    // = 12 and 0 + 1 * 2 = 2.
    other->SetParent(parent, false);
    EXPECT_EQ(other->Tf().LocalPosition(), glm::vec3(1, 1, 0));
    EXPECT_EQ(other->Tf().Position(), glm::vec3(12, 2, 0));

    parent->Tf().SetPosition({0, 0, 0});
    EXPECT_EQ(other->Tf().Position(), glm::vec3(2, 2, 0));

    other->SetParent(other);  // refused
    // other already hangs below parent, so accepting this would close a loop in the hierarchy.
    parent->SetParent(other);  // refused: a descendant
    EXPECT_EQ(parent->Parent(), nullptr);
}

TEST(ObjectTest, InactiveParentMakesChildrenInactiveInHierarchy) {
    testing::Harness harness;
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    parent->SetActive(false);
    // The object's own flag is separate from the state it inherits; deactivating the parent
    // changes only the latter.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Object* loose = Object::Create("loose");
    loose->SetParent(parent);
    EXPECT_FALSE(loose->ActiveInHierarchy());
    // Its own flag stayed set throughout, so becoming a root makes it active again without a
    // SetActive call. Detaching also leaves it in the same scene.
    loose->SetParent(nullptr);
    EXPECT_TRUE(loose->ActiveInHierarchy());
    EXPECT_EQ(loose->GetScene(), parent->GetScene());
}

}  // namespace
}  // namespace engine
