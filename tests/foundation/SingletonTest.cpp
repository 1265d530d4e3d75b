// The manager bases: what each accessor answers with nothing stored, with a placed instance, with a
// duplicate, after the quit hook and after the instance is gone.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "foundation/Singleton.h"
#include "foundation/SingletonMono.h"
#include "foundation/SingletonMonoD.h"
#include "foundation/SingletonMonoDontCreate.h"
#include "foundation/SingletonMonoN.h"
#include "foundation/SingletonPure.h"
#include "foundation/Velmora/MonoSingleton.h"
#include "foundation/Velmora/MonoSingletonDontDestory.h"
#include "foundation/Velmora/MonoSingletonWithCreate.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"
#include "foundation/Velmora/Singleton.h"
#include "foundation/Velmora/SingletonDontCreate.h"

// Named (not anonymous) so that the created objects carry readable type names.
namespace SingletonCases {

// Pins down what the accessors of the singleton bases answer over the life of an instance. Small
// managers derive from the bases and count their start-ups in a static; two runners, one for scene
// components and one for plain objects, play a Scenario and turn the answer into a short text,
// which a table compares base by base. Separate tests cover what the table does not: access from
// inside hooks, scene loads, threads and successive runs. The counters outlive a single test, so
// they are reset before each measurement.
class MonoManager : public SingletonMono<MonoManager> {
public:
    static inline int starts = 0;
    void OnAwake() override { ++starts; }
};

class CreateManager : public Velmora::MonoSingletonWithCreateDontDestory<CreateManager> {
public:
    static inline int starts = 0;
    void OnCreate() override {
        ++starts;
        // This manager overrides the creation hook itself and not OnAwake, so it must pass the
        // call on; otherwise the base's own work in OnCreate would be skipped.
        MonoSingletonWithCreateDontDestory::OnCreate();
    }
};

class MonoNManager : public SingletonMonoN<MonoNManager> {
public:
    static inline int starts = 0;
    void OnAwake() override { ++starts; }
};

class MonoDManager : public SingletonMonoD<MonoDManager> {
public:
    static inline int starts = 0;
    void OnAwake() override { ++starts; }
};

class PureManager : public SingletonPure<PureManager> {
public:
    static inline int starts = 0;
    // Counts initialisations, not constructions, so a new object whose Initialize was not called
    // can be noticed.
    void Initialize() override { ++starts; }
};

class LockedManager : public Singleton<LockedManager> {
public:
    static inline int starts = 0;

private:
    // The constructor is private because Singleton refuses a type with a public one; the
    // friendship lets the base still construct it.
    friend class Singleton<LockedManager>;
    LockedManager() { ++starts; }
};

}  // namespace SingletonCases

namespace {

using namespace SingletonCases;
using engine::Object;
using engine::Ref;

// The order matters: BaseCase::expected and the scenarios array in the table test follow it.
enum class Scenario { NoneStored, Placed, Duplicate, AfterQuit, AfterQuitDestroyed, AfterDestroy };

const char* ScenarioName(Scenario scenario) {
    switch (scenario) {
        case Scenario::NoneStored:
            return "NoneStored";
        case Scenario::Placed:
            return "Placed";
        case Scenario::Duplicate:
            return "Duplicate";
        case Scenario::AfterQuit:
            return "AfterQuit";
        case Scenario::AfterQuitDestroyed:
            return "AfterQuitDestroyed";
        case Scenario::AfterDestroy:
            return "AfterDestroy";
    }
    return "?";
}

// Runs one scenario against one base and describes what the accessor answered.
using Runner = std::function<std::string(Scenario)>;

// Puts the answer into words: "none", "placed" for the component on first, or "created" with the
// owner's name, then "kept" if the owner survives scene loads. A null answer is checked against
// the living objects, so an accessor that overlooks an existing instance reads differently from
// one that has nothing to find.
template <class T>
std::string DescribeSceneAnswer(T* answer, const Ref<Object>& first) {
    if (answer == nullptr) {
        return Object::FindAllOfType<T>(true).empty() ? "none" : "none, though a T exists";
    }
    // If first was never set or has been destroyed, no owner matches it and the answer counts as
    // created.
    std::string text = answer->Owner() == first.Get() ? "placed" : "created " + answer->Owner()->Name();
    if (answer->Owner()->IsKeptAcrossLoads()) text += " kept";
    return text;
}

// Starts a harness whose only scene holds no manager, one or two, depending on the scenario, steps
// a frame, then acts on the instance and describes what In answers. Each call has its own harness,
// so scenarios do not share scene objects.
template <class T>
std::string RunSceneBase(Scenario scenario) {
    // Reset before the harness is made, since building the scene can already start managers.
    T::starts = 0;
    // The scene callback fills these through references, so they are declared ahead of the harness
    // and outlive it.
    Ref<Object> first;
    Ref<Object> second;
    const bool place = scenario != Scenario::NoneStored;
    engine::testing::HarnessOptions options;
    options.scenes = [&](engine::SceneManager& scenes) {
        scenes.Register(0, "Main", [&](engine::Scene&) {
            if (place) {
                first = Object::Create("first");
                first->AddComponent<T>();
            }
            // Created after first, so the duplicate appears when there is already an instance to
            // compete with.
            if (scenario == Scenario::Duplicate) {
                second = Object::Create("second");
                second->AddComponent<T>();
            }
        });
    };
    engine::testing::Harness harness(options);
    harness.StepFrames(1);

    switch (scenario) {
        case Scenario::NoneStored: {
            T* answer = T::In();
            // Asked twice: an accessor that made a new object on each call would give another
            // pointer here or more than one instance in the count below.
            T* again = T::In();
            std::string text = DescribeSceneAnswer(answer, first);
            if (again != answer) text += ", unstable";
            if (answer != nullptr && Object::FindAllOfType<T>(true).size() != 1) text += ", several made";
            return text;
        }
        case Scenario::Placed:
            return DescribeSceneAnswer(T::In(), first);
        case Scenario::Duplicate: {
            std::string text = DescribeSceneAnswer(T::In(), first);
            // The reference turns false once its object is destroyed, which tells whether the base
            // removed the duplicate or left it alone.
            text += second ? ", second alive" : ", second destroyed";
            return text + ", starts " + std::to_string(T::starts);
        }
        case Scenario::AfterQuit:
        case Scenario::AfterQuitDestroyed:
            // Makes sure the instance has been asked for before the quit, so the last call shows a
            // change in the answer and not a first access.
            T::In();
            harness.GetRuntime().RequestQuit();
            harness.StepFrames(1);
            if (scenario == Scenario::AfterQuitDestroyed) {
                // Destroying after the quit separates bases that refuse to create from then on
                // ("none") from those that make a new instance regardless.
                Object::Destroy(first.Get());
                harness.StepFrames(1);
            }
            return DescribeSceneAnswer(T::In(), first);
        // The same destruction without a quit. SingletonMono creates a new instance here but
        // answers "none" after a quit.
        case Scenario::AfterDestroy:
            T::In();
            Object::Destroy(first.Get());
            harness.StepFrames(1);
            return DescribeSceneAnswer(T::In(), first);
    }
    return "?";
}

// The plain counterpart of RunSceneBase. Access, forgetting and the stored check come in as
// functions because the bases name them differently, such as Destroy and HasInstance against Clear
// and IsValid. Instances are compared by address only.
template <class T>
std::string RunPlainBase(Scenario scenario, const std::function<const void*()>& in,
                         const std::function<void()>& forget, const std::function<bool()>& stored) {
    // Plain objects are not components and cannot be placed in a scene, so the table has "n/a" in
    // these two columns.
    if (scenario == Scenario::Placed || scenario == Scenario::Duplicate) return "n/a";
    // forget goes through In, which would create an instance just to drop it, so it is called only
    // when one is stored.
    if (stored()) forget();
    T::starts = 0;
    engine::testing::Harness harness;
    const void* before = in();
    if (scenario == Scenario::NoneStored) {
        // "new" needs the same address twice and exactly one start-up.
        return in() == before && T::starts == 1 ? "new" : "unstable";
    }
    if (scenario == Scenario::AfterQuit || scenario == Scenario::AfterQuitDestroyed) {
        harness.GetRuntime().RequestQuit();
        harness.StepFrames(1);
    }
    // AfterQuit keeps its instance and should answer "same"; the two remaining scenarios both
    // forget it first.
    if (scenario != Scenario::AfterQuit) forget();
    const void* after = in();
    // Addresses can tell old from new because a forgotten instance stays alive until its run ends,
    // so its memory is not reused for the next one.
    if (after == before) return "same";
    // One start-up belongs to the first instance and one to its successor; fewer means that the
    // new object was never initialised.
    return T::starts == 2 ? "new" : "new without start-up";
}

struct BaseCase {
    const char* base;
    Runner run;
    std::vector<std::string> expected;  // one per Scenario, in order
};

// The rows show how the scene bases differ. SingletonMono keeps a placed instance and destroys a
// duplicate. MonoSingletonWithCreateDontDestory keeps it too, but tolerates the duplicate and
// creates even after a quit. SingletonMonoN leaves placed ones as they are and keeps only what it
// creates. SingletonMonoD destroys a duplicate and never creates, so it answers "none" whenever
// nothing is placed.
std::vector<BaseCase> Cases() {
    return {
        {"SingletonMono",
         [](Scenario s) { return RunSceneBase<MonoManager>(s); },
         {"created SingletonCases.MonoManager kept", "placed kept", "placed kept, second destroyed, starts 1",
          "placed kept", "none", "created SingletonCases.MonoManager kept"}},
        {"MonoSingletonWithCreateDontDestory",
         [](Scenario s) { return RunSceneBase<CreateManager>(s); },
         {"created Singleton of SingletonCases.CreateManager kept", "placed kept",
          "placed kept, second alive, starts 2", "placed kept",
          "created Singleton of SingletonCases.CreateManager kept",
          "created Singleton of SingletonCases.CreateManager kept"}},
        {"SingletonMonoN",
         [](Scenario s) { return RunSceneBase<MonoNManager>(s); },
         {"created SingletonCases.MonoNManager kept", "placed", "placed, second alive, starts 2", "placed",
          "none", "created SingletonCases.MonoNManager kept"}},
        {"SingletonMonoD",
         [](Scenario s) { return RunSceneBase<MonoDManager>(s); },
         {"none", "placed", "placed, second destroyed, starts 1", "placed", "none", "none"}},
        {"SingletonPure",
         [](Scenario s) {
             return RunPlainBase<PureManager>(
                 s, [] { return static_cast<const void*>(&PureManager::In()); },
                 [] { PureManager::In().Destroy(); }, [] { return PureManager::HasInstance(); });
         },
         {"new", "n/a", "n/a", "same", "new", "new"}},
        {"Singleton",
         [](Scenario s) {
             return RunPlainBase<LockedManager>(
                 s, [] { return static_cast<const void*>(&LockedManager::In()); },
                 [] { LockedManager::In().Clear(); }, [] { return LockedManager::IsValid(); });
         },
         {"new", "n/a", "n/a", "same", "new", "new"}},
    };
}

TEST(SingletonBasesTest, AccessorTable) {
    const Scenario scenarios[] = {Scenario::NoneStored,         Scenario::Placed,
                                  Scenario::Duplicate,          Scenario::AfterQuit,
                                  Scenario::AfterQuitDestroyed, Scenario::AfterDestroy};
    for (const BaseCase& base : Cases()) {
        // expected is indexed without a bounds check, so a new Scenario needs an entry in this
        // array and in every row of Cases.
        for (size_t i = 0; i < std::size(scenarios); ++i) {
            SCOPED_TRACE(std::string(base.base) + " / " + ScenarioName(scenarios[i]));
            EXPECT_EQ(base.run(scenarios[i]), base.expected[i]);
        }
    }
}

// --- the creation-order case: In asked from another component's creation hook ---

namespace order {
class Manager : public SingletonMono<Manager> {
public:
    static inline int starts = 0;
    void OnAwake() override { ++starts; }
};
struct Asker : engine::Component {
    static inline Manager* answer = nullptr;
    // Asks from inside a creation hook, possibly before the placed manager's own hook has run.
    void OnCreate() override { answer = Manager::In(); }
};
}  // namespace order

TEST(SingletonMonoTest, InFromAnEarlierCreationHookStoresThePlacedOneWithoutKeepingIt) {
    order::Manager::starts = 0;
    Ref<Object> placed;
    engine::testing::HarnessOptions options;
    options.scenes = [&](engine::SceneManager& scenes) {
        scenes.Register(0, "Main", [&](engine::Scene&) {
            // The asker comes first, yet its answer is the manager placed after it: creation hooks
            // run only once the scene function has made both objects.
            Object::Create("asker")->AddComponent<order::Asker>();
            placed = Object::Create("placed");
            placed->AddComponent<order::Manager>();
        });
    };
    engine::testing::Harness harness(options);
    harness.StepFrames(1);
    ASSERT_TRUE(placed);
    EXPECT_EQ(order::Asker::answer, placed->GetComponent<order::Manager>());
    EXPECT_EQ(order::Manager::In(), order::Asker::answer);
    EXPECT_EQ(order::Manager::starts, 1);
    // In the table a placed SingletonMono ends up kept. Here In stored it ahead of its own hook,
    // and it stays an ordinary scene object, although its OnAwake still ran once.
    EXPECT_FALSE(placed->IsKeptAcrossLoads());
    EXPECT_EQ(Object::FindAllOfType<order::Manager>(true).size(), 1u);
}

TEST(SingletonMonoTest, CreatedInstanceSurvivesSceneLoads) {
    engine::testing::HarnessOptions options;
    options.scenes = [](engine::SceneManager& scenes) {
        scenes.Register(0, "First", [](engine::Scene&) {});
        scenes.Register(1, "Second", [](engine::Scene&) {});
    };
    engine::testing::Harness harness(options);
    MonoManager* made = MonoManager::In();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(MonoManager::HasInstance());
    harness.GetRuntime().Scenes().Load(1);
    // The load is only requested above; it is carried out while frames are stepped.
    harness.StepFrames(2);
    EXPECT_EQ(MonoManager::In(), made);
}

TEST(SingletonMonoDTest, AbsentBeforeItsSceneAndAfterItsSceneIsGone) {
    engine::testing::HarnessOptions options;
    options.scenes = [](engine::SceneManager& scenes) {
        scenes.Register(0, "Empty", [](engine::Scene&) {});
        scenes.Register(1, "Stage",
                        [](engine::Scene&) { Object::Create("stage")->AddComponent<MonoDManager>(); });
    };
    engine::testing::Harness harness(options);
    // Asking too early gives null and must leave nothing behind, so that the instance of the later
    // scene can still be stored.
    EXPECT_EQ(MonoDManager::In(), nullptr);
    EXPECT_FALSE(MonoDManager::HasInstance());
    harness.GetRuntime().Scenes().Load(1);
    harness.StepFrames(1);
    EXPECT_TRUE(MonoDManager::HasInstance());
    // Going back to the empty scene destroys the stage object, and HasInstance has to notice that
    // its component is gone.
    harness.GetRuntime().Scenes().Load(0);
    harness.StepFrames(1);
    EXPECT_FALSE(MonoDManager::HasInstance());
}

// --- plain bases ---

namespace plain {
class Reentrant : public SingletonPure<Reentrant> {
public:
    static inline int constructed = 0;
    static inline const Reentrant* seenInside = nullptr;
    Reentrant() { ++constructed; }
    // In is called while Initialize still runs. The base must have stored the object by then, or
    // this call would construct another one and recurse.
    void Initialize() override { seenInside = &In(); }
};

class PublicLocked : public Singleton<PublicLocked> {
public:
    PublicLocked() = default;
};
}  // namespace plain

TEST(SingletonPureTest, InFromInsideInitializeReturnsTheObjectBeingInitialised) {
    // Checked first because In would otherwise construct an instance only to destroy it.
    if (plain::Reentrant::HasInstance()) plain::Reentrant::In().Destroy();
    plain::Reentrant::constructed = 0;
    const plain::Reentrant& made = plain::Reentrant::In();
    EXPECT_EQ(plain::Reentrant::seenInside, &made);
    EXPECT_EQ(plain::Reentrant::constructed, 1);
}

TEST(SingletonTest, PublicConstructorIsRefusedEveryTimeAndNothingIsStored) {
    // Compared letter for letter, so the spelling must stay as it is; the type name appears
    // without its namespace.
    const std::string message =
        "PublicLocked has at least one accesible ctor making it impossible to enforce singleton behaviour";
    // The second attempt shows that the first failure stored nothing that would let a later call
    // through.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            plain::PublicLocked::In();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_FALSE(plain::PublicLocked::IsValid());
    }
}

TEST(SingletonTest, ConcurrentFirstUseMakesOneInstance) {
    if (LockedManager::IsValid()) LockedManager::In().Clear();
    LockedManager::starts = 0;
    std::vector<std::thread> threads;
    // Sized before the threads start, so the vector never reallocates and each thread writes only
    // its own slot without a lock.
    std::vector<const LockedManager*> seen(8, nullptr);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &LockedManager::In(); });
    // All threads must have finished before starts and seen are read.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(LockedManager::starts, 1);
    for (const LockedManager* one : seen)
        EXPECT_EQ(one, seen[0]);
}

// --- the plain bases belong to the run ---

namespace perrun {
// The mark tells instances apart by content: 0 means freshly made, any other value was written
// earlier by the test.
struct Marked {
    int mark = 0;
};
class Pure : public SingletonPure<Pure>, public Marked {};
class Locked : public Singleton<Locked>, public Marked {
    friend class Singleton<Locked>;
    Locked() = default;
};
class Lazy : public Velmora::Singleton<Lazy>, public Marked {};

// Gives the three bases one shape. Access comes back as Marked&, so one loop can test types that
// are otherwise unrelated.
struct PlainCase {
    const char* base;
    std::function<Marked&()> in;
    std::function<void()> forget;
};
}  // namespace perrun

// Each runtime starts without an instance; within a run, a forgotten instance is still readable
// through references taken before (until the run ends); outside any runtime one instance stays.
TEST(PlainSingletonBasesTest, EachRunHasItsOwnInstance) {
    using namespace perrun;
    const PlainCase cases[] = {
        {"SingletonPure", [] () -> Marked& { return Pure::In(); }, [] { Pure::In().Destroy(); }},
        {"Singleton", [] () -> Marked& { return Locked::In(); }, [] { Locked::In().Clear(); }},
        {"Velmora::Singleton", [] () -> Marked& { return Lazy::Instance(); }, [] { Lazy::Instance().Clear(); }},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.base);
        // Made while no harness exists, so it belongs to no run; it must be the one found again
        // after both runs.
        Marked& outside = c.in();
        outside.mark = 1;
        {
            engine::testing::Harness first;
            Marked& made = c.in();
            EXPECT_NE(&made, &outside);
            EXPECT_EQ(made.mark, 0);
            made.mark = 2;
            // Only the stored instance is dropped: made still reads 2, while the next access
            // yields a new object with mark 0.
            c.forget();
            EXPECT_EQ(made.mark, 2) << "a reference from before the forget stays valid in its run";
            EXPECT_EQ(c.in().mark, 0);
            // Left behind on purpose, so that the second run would read 3 if instances carried
            // over.
            c.in().mark = 3;
        }
        {
            engine::testing::Harness second;
            EXPECT_EQ(c.in().mark, 0) << "left over from the first run";
        }
        // With both harnesses gone the accessor returns to the first object, whose mark is still
        // 1.
        EXPECT_EQ(&c.in(), &outside);
        EXPECT_EQ(outside.mark, 1);
        // Drops the instance outside the runs too, since no harness ends to clear it away.
        c.forget();
    }
}

// --- the bases nothing derives from ---

namespace unused {
// These empty classes exist so that each base template is instantiated and can be asked for its
// answers.
class DontCreate : public SingletonMonoDontCreate<DontCreate> {};
class Found : public Velmora::MonoSingleton<Found> {};
class FoundKept : public Velmora::MonoSingletonDontDestory<FoundKept> {};
class SceneMade : public Velmora::MonoSingletonWithCreate<SceneMade> {};
class Lazy : public Velmora::Singleton<Lazy> {};
class FirstMade : public Velmora::SingletonDontCreate<FirstMade> {};
}  // namespace unused

TEST(UnusedSingletonBasesTest, AnswerAsDeclared) {
    engine::testing::Harness harness;
    EXPECT_EQ(unused::DontCreate::In(), nullptr);
    EXPECT_EQ(unused::Found::In(), nullptr);
    EXPECT_FALSE(unused::FoundKept::IsValid());

    Object* holder = Object::Create("holder");
    auto* dontCreate = holder->AddComponent<unused::DontCreate>();
    auto* found = holder->AddComponent<unused::Found>();
    EXPECT_EQ(unused::DontCreate::In(), dontCreate);
    // The flag belongs to the object, so it covers both components on the holder.
    EXPECT_TRUE(holder->IsKeptAcrossLoads());
    EXPECT_EQ(unused::Found::In(), found);

    unused::SceneMade* made = unused::SceneMade::In();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner()->Name(), "Singleton of " + engine::TypeName<unused::SceneMade>());
    // Created on demand but tied to its scene, unlike the creating base in the table, which keeps
    // what it makes.
    EXPECT_FALSE(made->Owner()->IsKeptAcrossLoads());

    if (unused::Lazy::IsValid()) unused::Lazy::Instance().Clear();
    unused::Lazy& lazy = unused::Lazy::Instance();
    EXPECT_EQ(&unused::Lazy::Instance(), &lazy);

    // Asking does not create one; an instance appears only when an object of the type is
    // constructed.
    EXPECT_EQ(unused::FirstMade::Instance(), nullptr);
    {
        unused::FirstMade a;
        unused::FirstMade b;
        // The first object constructed is the instance, and constructing b does not displace it.
        EXPECT_EQ(unused::FirstMade::Instance(), &a);
    }
    // b is destroyed before a, and once a is gone too the accessor must not return its old
    // address.
    EXPECT_EQ(unused::FirstMade::Instance(), nullptr);
}

}  // namespace
