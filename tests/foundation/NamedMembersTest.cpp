// Members reached by name: Execute on a listed and an unlisted method, ExecuteAll's order, a
// broadcast over every active tree, binding a component to a field named like its object, and the
// delegate dump behind its switch.
#include "foundation/NamedMembers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SceneObjectEx.h"
#include "foundation/Tools.h"

namespace {

using engine::Object;

// Calls methods and binds fields by their text names, with small components that record each call
// as "object:method" in one list. That list is a function-local static shared by the whole run, so
// the fixture clears it before each test, and tests clear it again between steps. Tools finds
// methods through the lists that the classes supply, and SceneObjectEx finds fields in the same
// way. Names or types that do not fit are checked through the log lines that the harness captures.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Refresher : public engine::Component, public NamedMethods<Refresher> {
public:
    // The array is static, so the returned span stays valid after the call.
    static std::span<const NamedMethod<Refresher>> NamedMethodList() {
        // Hidden is private, but its address is taken inside the class, which is allowed. Through
        // this list, outside callers can then run it by name.
        static constexpr NamedMethod<Refresher> list[] = {{"OnRefresh", &Refresher::OnRefresh},
                                                          {"Hidden", &Refresher::Hidden}};
        return list;
    }
    void OnRefresh() { Calls().push_back(Owner()->Name() + ":refresh"); }

private:
    void Hidden() { Calls().push_back(Owner()->Name() + ":hidden"); }
};

// Lists its own method and then its base's.
class LateRefresher : public Refresher {
public:
    // Tries its own list first and asks the base only when the name is not there. "OnLate" is
    // found here, while "OnRefresh" falls through to Refresher; without that second step the
    // inherited names would be lost for this type.
    bool CallNamed(std::string_view name) override {
        static constexpr NamedMethod<LateRefresher> own[] = {{"OnLate", &LateRefresher::OnLate}};
        return CallListed<LateRefresher>(*this, own, name) || Refresher::CallNamed(name);
    }
    void OnLate() { Calls().push_back(Owner()->Name() + ":late"); }
};

// Lists one name for two methods. Execute answers such a clash with std::logic_error instead of
// picking one.
class Twice : public engine::Component, public NamedMethods<Twice> {
public:
    static std::span<const NamedMethod<Twice>> NamedMethodList() {
        static constexpr NamedMethod<Twice> list[] = {{"Go", &Twice::A}, {"Go", &Twice::B}};
        return list;
    }
    void A() {}
    void B() {}
};

// Supplies no method list, so a search by name finds nothing on it.
struct Silent : engine::Component {};

// A plain struct, not a component: binding needs just the field list, which pairs each member with
// its text name.
struct Panel {
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Image> imgIcon;
    static std::span<const NamedField<Panel>> NamedFieldList() {
        static constexpr NamedField<Panel> list[] = {FieldOf<&Panel::btnClose>("btnClose"),
                                                     FieldOf<&Panel::imgIcon>("imgIcon")};
        return list;
    }
};

class NamedMembersTest : public ::testing::Test {
protected:
    NamedMembersTest() { Calls().clear(); }
    bool Logged(const std::string& text) { return harness.LogLines().Contains(text); }

    engine::testing::Harness harness;
};

TEST_F(NamedMembersTest, ExecuteCallsAListedMethodAndLogsAComponentWithoutIt) {
    Object* object = Object::Create("shop");
    object->AddComponent<Refresher>();
    object->AddComponent<LateRefresher>();
    object->AddComponent<Silent>();

    // Reaches each component that is a Refresher, derived ones included. LateRefresher has no
    // "OnRefresh" of its own and answers through its base, hence two entries.
    Tools::Execute<Refresher>(*object, "OnRefresh");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"shop:refresh", "shop:refresh"})) << "both are Refreshers";
    Calls().clear();
    Tools::Execute<Refresher>(*object, "Hidden");  // not public, still listed
    Tools::Execute<LateRefresher>(*object, "OnLate");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"shop:hidden", "shop:hidden", "shop:late"}));

    Calls().clear();
    // The lookup is virtual, so LateRefresher finds its own method although it is asked for as a
    // Refresher. The miss on the plain Refresher is logged and does not stop the other call.
    Tools::Execute<Refresher>(*object, "OnLate");  // the plain Refresher lacks it
    EXPECT_EQ(Calls(), (std::vector<std::string>{"shop:late"}));
    EXPECT_TRUE(Logged("Execute: Refresher on shop has no method OnLate"));
    // Asks the components as plain Component, and the log line names that requested type. The one
    // entry in Calls() is left from the step before.
    Tools::Execute<engine::Component>(*object, "Missing");
    EXPECT_EQ(Calls().size(), 1u) << "nothing called";
    EXPECT_TRUE(Logged("Execute: Component on shop has no method Missing"));

    Object* twice = Object::Create("twice");
    twice->AddComponent<Twice>();
    EXPECT_THROW(Tools::Execute<Twice>(*twice, "Go"), std::logic_error);
}

TEST_F(NamedMembersTest, ExecuteAllGoesDepthFirstParentBeforeChildren) {
    Object* root = Object::Create("root");
    Object* a = Object::Create("a", root);
    // Components are added in the order a1, b, root, a, which differs from the expected root, a,
    // a1, b. The result therefore shows the order of the tree, not that of adding.
    Object::Create("a1", a)->AddComponent<Refresher>();
    Object::Create("b", root)->AddComponent<Refresher>();
    root->AddComponent<Refresher>();
    a->AddComponent<Refresher>();
    a->SetActive(false);  // inactive objects are executed too

    Tools::ExecuteAll<Refresher>(*root, "OnRefresh");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"root:refresh", "a:refresh", "a1:refresh", "b:refresh"}));
}

TEST_F(NamedMembersTest, BroadcastAllReachesEveryListingComponentOfEveryActiveTreeQuietly) {
    Object* first = Object::Create("first");
    first->AddComponent<Refresher>();
    // Stands between two receivers without listing any method, so the broadcast has to pass
    // through it to reach grandchild.
    Object* child = Object::Create("child", first);
    child->AddComponent<Silent>();
    Object::Create("grandchild", child)->AddComponent<LateRefresher>();
    Object* off = Object::Create("off", first);
    off->AddComponent<Refresher>();
    // Inactive inside an active tree. BroadcastAll leaves it out, whereas ExecuteAll also calls
    // inactive objects.
    off->SetActive(false);
    Object* bare = Object::Create("bare");  // a root without components of its own
    Object::Create("leaf", bare)->AddComponent<Refresher>();
    Object* asleep = Object::Create("asleep");
    asleep->AddComponent<Refresher>();
    asleep->SetActive(false);

    Tools::BroadcastAll("OnRefresh");
    // The names off and asleep are absent because those objects are inactive; leaf is reached
    // although its root has no components.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first:refresh", "grandchild:refresh", "leaf:refresh"}));
    Calls().clear();
    Tools::BroadcastAll("NoSuchMethod");
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(Logged("no method")) << "a missing receiver is no error";
}

TEST_F(NamedMembersTest, AComponentIsBoundToTheFieldNamedLikeItsObjectIgnoringCase) {
    Panel panel;
    auto uiObject = [](const char* name) {
        Object* object = Object::Create(name);
        object->AddComponent<engine::RectTransform>();
        return object;
    };
    engine::Button* button = uiObject("BTNCLOSE")->AddComponent<engine::Button>();
    SceneObjectEx::BindObjFieldToComponent(panel, button);
    EXPECT_EQ(panel.btnClose.Get(), button);

    // The name fits the field but the type does not: a Button cannot go into a Ref to an Image, so
    // the field stays empty and the mismatch is logged.
    engine::Button* wrong = uiObject("imgIcon")->AddComponent<engine::Button>();
    SceneObjectEx::BindObjFieldToComponent(panel, wrong);
    EXPECT_EQ(panel.imgIcon.Get(), nullptr);
    EXPECT_TRUE(Logged("BindObjFieldToComponent: the field imgIcon of Panel takes no Button"));

    // Here the type would suit imgIcon, but no field has this name. The log text tells this case
    // from the wrong type above.
    engine::Image* stray = uiObject("imgOther")->AddComponent<engine::Image>();
    SceneObjectEx::BindObjFieldToComponent(panel, stray);
    EXPECT_TRUE(Logged("BindObjFieldToComponent: Panel has no field named imgOther"));
    EXPECT_EQ(panel.btnClose.Get(), button) << "the other fields stay";
}

TEST_F(NamedMembersTest, DelegateDumpsNameEveryEntryOnlyWhileSwitchedOn) {
    NamedDelegate<int> del;
    del.Add("hud", "OnMana", [](int) {});
    // An empty target name counts as a null target and is printed as "null".
    del.Add("", "Anonymous", [](int) {});
    Object* owner = Object::Create("ManaController");

    std::string sb;
    // One form appends to the given string and the other writes to the log; while the switch is
    // off, neither does anything.
    Tools::DumpDelegates(owner, &del, sb);
    Tools::DumpDelegates(owner, &del);
    EXPECT_EQ(sb, "") << "off at the start of a run";
    EXPECT_FALSE(Logged("Delegate target is null!"));

    Tools::SetDelegateDumps(true);
    Tools::DumpDelegates(owner, &del, sb);
    // The left part is the same on both lines: the owner's name and "Anonymous", the method of the
    // entry added last. The right part names each entry in the order of adding.
    EXPECT_EQ(sb, "ManaController.Anonymous : hud.OnMana\nManaController.Anonymous : null.Anonymous\n");
    // The form that fills a string also logs a null target, as no other dump has run since the
    // switch went on.
    EXPECT_TRUE(Logged("Delegate target is null! - ManaController.Anonymous : null.Anonymous"));
    Tools::DumpDelegates(owner, &del);
    EXPECT_TRUE(Logged("ManaController.Anonymous : hud.OnMana"));
    std::string untouched;
    // A null delegate adds nothing, even with the switch on.
    const NamedDelegate<int>* none = nullptr;
    Tools::DumpDelegates(owner, none, untouched);
    EXPECT_EQ(untouched, "");
}

}  // namespace
