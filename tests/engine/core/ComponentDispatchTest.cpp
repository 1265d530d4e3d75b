// Component look-ups through the remembered casts, and the per-frame hooks reaching exactly the
// classes that override them, in creation order.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// --- casts: plain, multiple and virtual inheritance, ambiguous and private bases ---

struct Handler {
    virtual ~Handler() = default;
    int handlerId = 0;
};
struct ClickHandler : virtual Handler {
    int clicks = 0;
};
struct DownHandler : virtual Handler {
    int downs = 0;
};
struct Payload {
    virtual ~Payload() = default;
    double weight = 0;
};
struct Shared {
    virtual ~Shared() = default;
};
struct SharedA : Shared {};
struct SharedB : Shared {};

struct Button : Component, ClickHandler, DownHandler {};
// The Component base away from the start of the object.
struct Crate : Payload, Component, ClickHandler {};
// The virtual Handler base sits elsewhere than in a whole Button.
struct BigButton : Payload, Button {
    int size = 3;
};
// Shared is there twice: a cast to it fails.
struct Twice : Component, SharedA, SharedB {};
// A private base is no match either.
struct Sealed : Component, private Payload {};
struct Plain : Component {};

template <class T>
std::vector<T*> CastEach(const Object& object) {
    std::vector<T*> out;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (T* match = dynamic_cast<T*>(object.ComponentAt(i))) out.push_back(match);
    }
    return out;
}

template <class T>
void ExpectLookupsMatchDynamicCast(const Object& object, const char* target) {
    SCOPED_TRACE(target);
    const std::vector<T*> expected = CastEach<T>(object);
    for (int round = 0; round < 2; ++round) {  // the first fills the cache, the second reads it
        EXPECT_EQ(object.GetComponents<T>(), expected);
        EXPECT_EQ(object.GetComponent<T>(), expected.empty() ? nullptr : expected.front());
        EXPECT_EQ(object.GetComponentsInChildren<T>(), expected);
    }
}

void ExpectAllLookups(const Object& object) {
    ExpectLookupsMatchDynamicCast<Handler>(object, "Handler");
    ExpectLookupsMatchDynamicCast<ClickHandler>(object, "ClickHandler");
    ExpectLookupsMatchDynamicCast<DownHandler>(object, "DownHandler");
    ExpectLookupsMatchDynamicCast<Payload>(object, "Payload");
    ExpectLookupsMatchDynamicCast<Shared>(object, "Shared");
    ExpectLookupsMatchDynamicCast<SharedA>(object, "SharedA");
    ExpectLookupsMatchDynamicCast<Button>(object, "Button");
    ExpectLookupsMatchDynamicCast<const Button>(object, "const Button");
    ExpectLookupsMatchDynamicCast<BigButton>(object, "BigButton");
    ExpectLookupsMatchDynamicCast<Crate>(object, "Crate");
    ExpectLookupsMatchDynamicCast<Component>(object, "Component");
}

TEST(ComponentCastTest, LookupsAgreeWithDynamicCastForEveryKindOfInheritance) {
    testing::Harness harness;
    Object* object = Object::Create("mixed");
    object->AddComponent<Plain>();
    auto* big = object->AddComponent<BigButton>();
    object->AddComponent<Twice>();
    auto* crate = object->AddComponent<Crate>();
    object->AddComponent<Sealed>();
    auto* button = object->AddComponent<Button>();
    big->handlerId = 1;
    crate->handlerId = 2;
    button->handlerId = 3;
    static_cast<ClickHandler*>(button)->clicks = 30;
    static_cast<ClickHandler*>(big)->clicks = 10;

    ExpectAllLookups(*object);
    // The pointers found reach the right subobjects, not just equal ones.
    std::vector<int> ids;
    for (Handler* handler : object->GetComponents<Handler>()) ids.push_back(handler->handlerId);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(object->GetComponent<ClickHandler>()->clicks, 10);
    EXPECT_EQ(object->GetComponent<BigButton>()->size, 3);
    EXPECT_EQ(Object::FindFirstOfType<DownHandler>(), static_cast<DownHandler*>(big));
    EXPECT_EQ(Object::FindAllOfType<Handler>().size(), 3u);

    // Copies have the same classes: their look-ups read the cache filled above.
    Object* copy = Object::Instantiate(*object);
    ExpectAllLookups(*copy);
    EXPECT_EQ(copy->GetComponentInChildren<Handler>()->handlerId, 1);

    // Another thread has its own cache and gets the same answers.
    std::vector<Handler*> onThread;
    std::thread([&] { onThread = object->GetComponents<Handler>(); }).join();
    EXPECT_EQ(onThread, CastEach<Handler>(*object));
}

// --- frame hooks ---

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

struct Named : Component {
    std::string name;
    explicit Named(std::string n) : name(std::move(n)) {}
};
struct Quiet : Named {
    using Named::Named;
};
struct Updating : Named {
    using Named::Named;
    void OnUpdate() override { Calls().push_back(name + ".Update"); }
};
// Overrides nothing itself: its base does.
struct InheritsUpdate : Updating {
    using Updating::Updating;
};
struct LateOnly : Named {
    using Named::Named;
    void OnLateUpdate() override { Calls().push_back(name + ".Late"); }
};
class HiddenOverride : public Named {
public:
    using Named::Named;

private:
    void OnUpdate() override { Calls().push_back(name + ".Update"); }
};

TEST(FrameHookTest, EveryOverrideIsCalledInCreationOrderThroughAddAndCopies) {
    testing::Harness harness;
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    a->AddComponent<Quiet>("q1");
    b->AddComponent<InheritsUpdate>("inherits");
    a->AddComponent<LateOnly>("late");
    a->AddComponent<HiddenOverride>("hidden");
    b->AddComponent<Updating>("updating");
    b->AddComponent<Quiet>("q2");
    harness.StepFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"inherits.Update", "hidden.Update", "updating.Update", "late.Late"}));

    Calls().clear();
    Object::Instantiate(*a);
    Templates::Get().Register("HookTemplate", [](Object& root) { root.AddComponent<InheritsUpdate>("template"); });
    Templates::Get().Instantiate("HookTemplate");
    harness.StepFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"inherits.Update", "hidden.Update", "updating.Update",
                                                 "hidden.Update", "template.Update", "late.Late", "late.Late"}));
    Calls().clear();
}

TEST(FrameHookTest, UpdateOrderHoldsWhileTheListIsCompacted) {
    testing::Harness harness;
    std::vector<Object*> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(Object::Create("o"));
        const std::string name = std::to_string(i);
        if (i % 3 == 0) {
            objects.back()->AddComponent<Quiet>(name);
        } else {
            objects.back()->AddComponent<Updating>(name);
        }
    }
    harness.StepFrames(1);
    // Most of them go: the lists are compacted at the end of the frame.
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        if (i % 10 != 0) {
            Object::Destroy(objects[static_cast<size_t>(i)]);
        } else if (i % 3 != 0) {
            expected.push_back(std::to_string(i) + ".Update");
        }
    }
    harness.StepFrames(1);
    Object::Create("late")->AddComponent<Updating>("new");
    expected.push_back("new.Update");
    harness.StepFrames(1);
    Calls().clear();
    harness.StepFrames(1);
    EXPECT_EQ(Calls(), expected);
    Calls().clear();
}

}  // namespace
}  // namespace engine
