// Hook order of components across creation, activation, destruction, scene changes and reuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// One list serves the whole process, so entries from an earlier test stay until someone calls
// clear(). A test that compares the journal has to empty it first.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes "<label>.<hook>" for each hook it receives.
struct Probe : Component {
    std::string label;
    explicit Probe(std::string l) : label(std::move(l)) {}
    // Entries land in call order, so the journal's sequence is the hook sequence. A probe labelled
    // "t/a" writes "t/a.Create" when it is created.
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override { Note("Update"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
};

using Script = std::function<void(testing::Harness&)>;

// The script drives a fresh harness, then the whole journal must equal expected, so a surplus hook
// fails a case as surely as a missing one. Entries starting with "--" are marks pushed by the
// script itself, to place one of its actions among the hooks.
struct HookCase {
    const char* name;
    Script script;
    std::vector<std::string> expected;
};

// Builds a root with two probes and one child with a third. Tree("t") gives the labels t/a, t/b
// and t/child.
Object* Tree(const char* rootName, bool childActive = true) {
    Object* root = Object::Create(rootName);
    root->AddComponent<Probe>(std::string(rootName) + "/a");
    root->AddComponent<Probe>(std::string(rootName) + "/b");
    Object* child = Object::Create("child", root);
    // The flag is set before the probe is added: outside a scene build, adding a component to an
    // active object runs its create hook on the spot.
    child->SetActive(childActive);
    child->AddComponent<Probe>(std::string(rootName) + "/child");
    return root;
}

std::vector<HookCase> HookCases() {
    return {
        {"added at run time: create and enable inside AddComponent, start in the next update step",
         [](testing::Harness& h) {
             Object* o = Object::Create("o");
             o->AddComponent<Probe>("p");
             Journal().push_back("--added");
             h.StepFrames(1);
         },
         {"p.Create", "p.Enable", "--added", "p.Start", "p.Update"}},
        {"tree built in a scene: hooks wait for the whole tree, parent before children, component order",
         [](testing::Harness& h) {
             // The mark is the builder's last statement, yet it comes first in the journal.
             // AddComponent inside a builder therefore only queues the hooks, unlike the run-time
             // case above.
             h.GetRuntime().Scenes().Register(1, "Built", [](Scene&) {
                 Tree("t");
                 Journal().push_back("--built");
             });
             h.GetRuntime().Scenes().Load(1);
             h.StepFrames(1);
         },
         {"--built", "t/a.Create", "t/a.Enable", "t/b.Create", "t/b.Enable", "t/child.Create", "t/child.Enable",
          "t/a.Start", "t/b.Start", "t/child.Start", "t/a.Update", "t/b.Update", "t/child.Update"}},
        {"object built inactive: nothing until its first activation",
         [](testing::Harness& h) {
             Object* o = Object::Create("o");
             // Must precede AddComponent, or create and enable would run there and the step before
             // the mark would add start and update.
             o->SetActive(false);
             o->AddComponent<Probe>("p");
             h.StepFrames(1);
             Journal().push_back("--activate");
             o->SetActive(true);
             h.StepFrames(1);
         },
         {"--activate", "p.Create", "p.Enable", "p.Start", "p.Update"}},
        {"inactive child of a built tree is created at its activation only",
         [](testing::Harness& h) {
             Object* root = Tree("t", false);
             h.StepFrames(1);
             Journal().push_back("--activate");
             // No step follows, so create and enable must come from SetActive itself. Start is not
             // expected, since it waits for an update step.
             root->Find("child")->SetActive(true);
         },
         {"t/a.Create", "t/a.Enable", "t/b.Create", "t/b.Enable", "t/a.Start", "t/b.Start", "t/a.Update",
          "t/b.Update", "--activate", "t/child.Create", "t/child.Enable"}},
        {"deactivate: disable hooks of the subtree at once, no updates while inactive",
         [](testing::Harness& h) {
             Object* root = Tree("t");
             h.StepFrames(1);
             // Drops the entries of the set-up, leaving just what the deactivation causes.
             Journal().clear();
             root->SetActive(false);
             h.StepFrames(2);
         },
         {"t/a.Disable", "t/b.Disable", "t/child.Disable"}},
        {"destroy: marked at once, disable and destroy hooks at the end of the frame",
         [](testing::Harness& h) {
             Object* root = Tree("t");
             h.StepFrames(1);
             Journal().clear();
             // The step that follows yields no update entries for the marked tree. Teardown goes
             // object by object: the root's components all get disable, then all get destroy, and
             // only then is the child's turn.
             Object::Destroy(root);
             Journal().push_back("--marked");
             h.StepFrames(1);
         },
         {"--marked", "t/a.Disable", "t/b.Disable", "t/a.Destroy", "t/b.Destroy", "t/child.Disable",
          "t/child.Destroy"}},
        {"scene change: old scene torn down before the new one is built; kept objects untouched",
         [](testing::Harness& h) {
             auto& scenes = h.GetRuntime().Scenes();
             scenes.Register(1, "One", [](Scene&) { Object::Create("one")->AddComponent<Probe>("one"); });
             scenes.Register(2, "Two", [](Scene&) { Object::Create("two")->AddComponent<Probe>("two"); });
             Object* kept = Object::Create("kept");
             kept->AddComponent<Probe>("kept");
             // Without this the object would go down with the old scene. The expected list shows
             // it only with its ordinary update, with no disable or enable around the change.
             Object::KeepAcrossLoads(kept);
             scenes.Load(1);
             h.StepFrames(1);
             Journal().clear();
             // The unloaded event is sent before the old scene's disable and destroy hooks. The
             // loaded event below comes after the new scene's create and enable, but before its
             // first start.
             scenes.onUnloaded.Add([](const Scene& s) { Journal().push_back("--unloaded " + s.Name()); });
             scenes.onLoaded.Add([](const Scene& s) { Journal().push_back("--loaded " + s.Name()); });
             scenes.Load(2);
             h.StepFrames(1);
         },
         {"--unloaded One", "one.Disable", "one.Destroy", "two.Create", "two.Enable", "--loaded Two", "two.Start",
          "kept.Update", "two.Update"}},
        {"pooled re-activation: enable again, never create or start twice",
         [](testing::Harness& h) {
             Object* o = Object::Create("pooled");
             o->AddComponent<Probe>("p");
             h.StepFrames(1);
             o->SetActive(false);
             Journal().clear();
             // Start already ran in the first step, so this activation brings back only enable and
             // the updates.
             o->SetActive(true);
             h.StepFrames(1);
         },
         {"p.Enable", "p.Update"}},
        {"component disabled and enabled: its own hooks only",
         [](testing::Harness& h) {
             Object* o = Object::Create("o");
             Probe* p = o->AddComponent<Probe>("p");
             Probe* q = o->AddComponent<Probe>("q");
             // Disabled before any step, q has been created and enabled but not started. Its start
             // is held back until it is enabled again and the second step runs.
             q->SetEnabled(false);
             h.StepFrames(1);
             p->SetEnabled(false);
             q->SetEnabled(true);
             h.StepFrames(1);
         },
         {"p.Create", "p.Enable", "q.Create", "q.Enable", "q.Disable", "p.Start", "p.Update", "p.Disable",
          "q.Enable", "q.Start", "q.Update"}},
    };
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const HookCase& c, std::ostream* out) { *out << c.name; }

class HookOrderTest : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookOrderTest, HooksRunInEngineOrder) {
    // Cleared before the script, and compared while the harness is still alive, so nothing
    // journaled during the harness's own teardown can reach the comparison.
    Journal().clear();
    testing::Harness harness;
    GetParam().script(harness);
    EXPECT_EQ(Journal(), GetParam().expected);
}

// Test names may hold only letters, digits and underscores, so the descriptive case names cannot
// serve and the index is used. Inserting a case in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, HookOrderTest, ::testing::ValuesIn(HookCases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A component that counts its updates and can destroy other objects.
struct Counter : Component {
    int updates = 0;
    Ref<Object> victim;
    void OnUpdate() override {
        ++updates;
        // Once its object is destroyed the Ref tests false, so later updates do not destroy it
        // again.
        if (victim) Object::Destroy(victim.Get());
    }
};

TEST(DestroyTest, RefReadsNullAtOnceAndTheObjectIsNoLongerUpdated) {
    testing::Harness harness;
    Object* first = Object::Create("first");
    Object* second = Object::Create("second");
    Counter* killer = first->AddComponent<Counter>();
    Counter* victim = second->AddComponent<Counter>();
    Ref<Counter> victimRef(victim);
    Ref<Object> secondRef(second);
    harness.StepFrames(1);
    ASSERT_EQ(victim->updates, 1);

    killer->victim = second;  // destroyed during the first component's update, before its own
    harness.GetRuntime().Step();
    // After the step only the Refs are asked about the destroyed object. The raw pointers second
    // and victim may point to freed memory by now.
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(victimRef);
    EXPECT_TRUE(victimRef.IsDestroyed());
    EXPECT_EQ(killer->updates, 2);
    EXPECT_EQ(first->GetComponent<Counter>(), killer);
}

TEST(DestroyTest, RefIsNullWhileMemoryIsStillThereInTheSameFrame) {
    testing::Harness harness;
    Object* o = Object::Create("o");
    Counter* c = o->AddComponent<Counter>();
    Ref<Counter> ref(c);
    Object::Destroy(o);
    EXPECT_EQ(ref.Get(), nullptr);
    // A Ref hides the object at once, while a raw pointer can still read it until the step below,
    // after which the world holds no objects.
    EXPECT_TRUE(o->IsDestroyed());  // still readable until the end of the frame
    EXPECT_EQ(o->GetComponent<Counter>(), c);
    harness.StepFrames(1);
    EXPECT_EQ(harness.GetRuntime().World().ObjectCount(), 0u);
}

TEST(DestroyTest, DelayedDestroyUsesScaledTime) {
    testing::Harness harness;
    Ref<Object> o(Object::Create("o"));
    Object::Destroy(o.Get(), 0.5f);
    // The counts fit a frame of about 1/60 s: 29 frames make 0.483 s, just short of the 0.5 s
    // delay.
    harness.StepFrames(29);
    EXPECT_TRUE(o);
    Time::SetScale(0.0f);
    // Sixty frames at scale 0 add nothing to the delay, though they would be enough to end it at
    // scale 1.
    harness.StepFrames(60);
    EXPECT_TRUE(o);
    Time::SetScale(1.0f);
    // Brings the total to 31 counted frames, about 0.517 s. One frame beyond the nominal 30 keeps
    // rounding from deciding the result.
    harness.StepFrames(2);
    EXPECT_FALSE(o);
}

TEST(DestroyTest, ComponentDestroyedAloneLeavesItsObject) {
    testing::Harness harness;
    Journal().clear();
    Object* o = Object::Create("o");
    Probe* p = o->AddComponent<Probe>("p");
    Component::Destroy(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    harness.StepFrames(1);
    EXPECT_EQ(o->ComponentCount(), 0u);
    // Start and update are missing because the component was destroyed before its first step.
    // Disable and destroy are still delivered, as it had been created and enabled.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Create", "p.Enable", "p.Disable", "p.Destroy"}));
}

struct Thrower : Component {
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST(RuntimeExceptionTest, AThrowingUpdateDoesNotStopTheOthers) {
    testing::Harness harness;
    harness.ExpectExceptions();
    Counter* before = Object::Create("before")->AddComponent<Counter>();
    Object::Create("bad")->AddComponent<Thrower>();
    Counter* after = Object::Create("after")->AddComponent<Counter>();
    // The thrower is not switched off by its exception: it throws in each of the three steps,
    // which gives three records.
    harness.StepFrames(3);
    EXPECT_EQ(before->updates, 3);
    EXPECT_EQ(after->updates, 3);
    ASSERT_EQ(harness.Exceptions().size(), 3u);
    // The record is made of the object's name, the type name with its namespaces, the hook, and
    // the exception's text after a colon.
    EXPECT_EQ(harness.Exceptions()[0], "bad.engine.(anonymous namespace).Thrower.OnUpdate: boom");
    EXPECT_TRUE(harness.LogLines().Contains("exception in bad."));
}

}  // namespace
}  // namespace engine
