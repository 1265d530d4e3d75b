// The pooled monster: its creation through the factory and the pool, the fan-out of its lifecycle
// to its six components in their fixed order, state changes only while it is activating, the
// per-frame step gated by the stage, recycling, destruction, and the unit queries.
#include "battle/world/Monster.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/MonsterFactory.h"
#include "battle/world/MonsterHudHolder.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/monster/MonsterDoubles.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Object;
using Fsm::State;
using monstertest::Journal;
using Velmora::PoolingSystem::PoolMan;

// Templates are registered under a "Prefabs/Test/" path, but the pool plan, the factory and the
// queue count take this bare name.
constexpr const char* kTemplate = "MonsterRec";

// The six components in the order the template lists them, which is not the fan-out order.
Journal Calls(const char* call) {
    Journal calls;
    // The tests compare the journal with this sequence, control first and events last. Build adds
    // the components in exactly the reverse order, so a fan-out that merely followed the order of
    // adding would fail. The names must match those passed to Add.
    for (const char* name : {"control", "ai", "battle", "render", "actives", "events"})
        calls.push_back(std::string(name) + "." + call);
    return calls;
}

// The least a concrete stage needs. StartStage sets its state, so despite the name it also stands
// for a stage that is not playing.
class PlayingStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

// Each test gets a recording template and an empty pool system. Preload fills the pool, Spawn
// takes a monster out and activates it, and the doubles write each lifecycle call to the one
// journal. Tests clear the journal after the setup steps whose calls they do not want to compare.
class MonsterTest : public ::testing::Test {
protected:
    MonsterTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        // Registered before LoadAllPrefabs so that the load finds it. The builder captures the
        // fixture, whose journal address Build writes into the components.
        engine::Templates::Get().Register(std::string("Prefabs/Test/") + kTemplate,
                                          [this](Object& root) { Build(root); });
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        // Cleared first, so the binding that Preload looks up is the one Register makes here.
        PoolBindings::Clear();
        EXPECT_TRUE(MonsterFactory::Register());
        PoolMan::In()->Init();
    }

    // Components on the root and on a drawing child, deliberately not in fan-out order.
    void Build(Object& root) {
        // These fields point at the template's own components. The preload test checks that a
        // copy's fields lead to the copy instead.
        auto* monster = root.AddComponent<Monster>();
        Object* drawing = Object::Create("render", &root);
        Object::Create("fireBone", drawing);
        Object::Create("body", &root);
        monster->eventHandler = Add<monstertest::RecordingEvents>(*drawing, "events");
        monster->render = Add<monstertest::RecordingRender>(*drawing, "render");
        monster->activeController = Add<monstertest::RecordingActives>(root, "actives");
        monster->battle = Add<monstertest::RecordingBattle>(root, "battle");
        monster->ai = Add<monstertest::RecordingAI>(root, "ai");
        monster->control = Add<monstertest::RecordingControl>(root, "control");
    }
    template <class T>
    T* Add(Object& object, const char* name) {
        // Journal and name are set on the template's component before any instance exists. Each
        // instance carries both over, which is why two preloaded monsters write to the same
        // journal under the same names.
        T* component = object.AddComponent<T>();
        component->journal = &journal;
        component->name = name;
        return component;
    }

    Velmora::PoolingSystem::Pool<Monster>* Pool() {
        return PoolMan::In()->FindPool<Monster>(PoolFactory::MONSTER);
    }
    // Queues count instances of kTemplate that carry monsterId. The ASSERT macros need a void
    // function and leave only this helper, so a failed preload does not stop the calling test; the
    // null checks after Spawn do.
    void Preload(const std::string& monsterId, int32_t count) {
        const PoolBindings::Binding* binding = PoolBindings::Find(PoolFactory::MONSTER);
        ASSERT_NE(binding, nullptr);
        PoolPlan plan;
        plan.key = PoolFactory::MONSTER;
        plan.preloads.push_back({kTemplate, monsterId, count});
        ASSERT_TRUE(binding->fill(plan));
    }
    // Taken from the pool and activated, the way the spawn rule does.
    Monster* Spawn() {
        // GenerateMonster does not run the recorded Activate itself; tests that need only the
        // instance call it directly and skip activation.
        Monster* monster = PoolFactory::GenerateMonster<>(kTemplate, nullptr);
        if (monster != nullptr) monster->Activate();
        return monster;
    }
    // Gives None both when the monster has no state machine and when the machine has not entered a
    // state.
    Fsm::State Current(const Monster& monster) const {
        const Fsm::FSM* fsm = monster.ai->fsm.get();
        return fsm != nullptr && fsm->curState != nullptr ? fsm->curState->stateID : State::None;
    }
    void StartStage(StageBase::State state) {
        // Manager and stage sit on one object, so destroying the manager's owner removes both.
        auto* stageMan = Object::Create("stage")->AddComponent<StageMan>();
        auto* stage = stageMan->Owner()->AddComponent<PlayingStage>();
        stage->state = state;
        stageMan->stage = stage;
    }

    Journal journal;  // outlives the harness: the monsters it tears down still write to it
    // Members are constructed before the constructor body, so the harness is already up when
    // tables and templates load.
    engine::testing::Harness harness;
};

TEST_F(MonsterTest, PoolPreloadMakesAndInitialisesEachInstanceInFanOutOrder) {
    Preload("m101", 2);

    ASSERT_NE(Pool(), nullptr);
    EXPECT_EQ(Pool()->QueueCount(kTemplate), 2u);
    Journal expected = Calls("Init");
    const Journal once = expected;
    // Two instances give twelve entries: all six Inits of the first, then all six of the second.
    // The separate copy is needed because a vector must not insert a range of itself.
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(journal, expected);

    Monster* monster = PoolFactory::GenerateMonster<>(kTemplate, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->id, "m101");
    EXPECT_EQ(monster->kind, Unit::Kind::monster);
    EXPECT_EQ(monster->Owner()->Name(), kTemplate);
    ASSERT_NE(monster->ai->fsm, nullptr);
    EXPECT_EQ(monster->ai->fsm->states.size(), 21u);
    // RecordingAI::Init makes the machine, so its states must belong to this instance and not to
    // the template.
    EXPECT_EQ(monster->ai->fsm->GetState(State::Stun)->monster(), monster);
    EXPECT_EQ(monster->ai->monster(), monster);
    EXPECT_EQ(monster->eventHandler->monster(), monster) << "the copy's components point at the copy";
    ASSERT_NE(monster->fireTrf(), nullptr) << "a template without a muzzle point takes fireBone";
    EXPECT_EQ(monster->fireTrf(), &monster->Owner()->FindDeep("fireBone")->Tf());
    EXPECT_NE(monster->body(), nullptr);
}

TEST_F(MonsterTest, SpawnActivatesIntoIdleAndStateChangesOnlyWhileActivating) {
    Preload("m101", 1);
    // Drops the Init entries of the preload, leaving only what Spawn causes.
    journal.clear();
    Monster* monster = Spawn();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(journal, Calls("Activate"));
    EXPECT_TRUE(monster->IsActivating());
    EXPECT_TRUE(monster->IsTargetable());
    EXPECT_EQ(Current(*monster), State::Idle);

    auto stun = std::make_shared<Fsm::StunData>();
    monster->ChangeState(State::Stun, stun, true);
    EXPECT_EQ(Current(*monster), State::Stun);
    // Compares shared pointers: the state holds the very record that was passed, not a copy.
    EXPECT_EQ(monster->ai->fsm->curState->data, stun);

    struct Case {
        const char* name;
        std::function<void()> cut;
        std::function<void()> restore;
    };
    // Each case breaks one condition and then mends it, so each is shown to be enough by itself to
    // stop activation.
    const std::vector<Case> cases = {
        {"dead", [&] { monster->status()->isLive = false; }, [&] { monster->status()->isLive = true; }},
        {"disabled", [&] { monster->SetEnabled(false); }, [&] { monster->SetEnabled(true); }},
        {"inactive", [&] { monster->Owner()->SetActive(false); }, [&] { monster->Owner()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.cut();
        EXPECT_FALSE(monster->IsActivating());
        EXPECT_FALSE(monster->IsTargetable());
        // Stun was entered above and must survive all three cases. Passing true, as the accepted
        // change to Stun did, does not get a change past the activation check.
        monster->ChangeState(State::Move, nullptr, true);
        EXPECT_EQ(Current(*monster), State::Stun) << "ignored, whoever asks";
        c.restore();
        EXPECT_TRUE(monster->IsActivating());
    }

    // Here the two queries part: a disappearing monster is still activating but can no longer be
    // targeted.
    monster->status()->isDisappear = true;
    EXPECT_TRUE(monster->IsActivating());
    EXPECT_FALSE(monster->IsTargetable());
}

TEST_F(MonsterTest, RecycleDeactivatesAndReturnsToThePoolAndTheNextSpawnIsFresh) {
    Preload("m101", 1);
    Monster* monster = Spawn();
    ASSERT_NE(monster, nullptr);
    // Leaves a used state and a dead status behind. Without them the Idle and activating checks
    // after the second spawn would prove nothing.
    monster->ChangeState(State::Attack, nullptr, false);
    monster->status()->isLive = false;
    journal.clear();

    monster->Recycle();

    EXPECT_EQ(journal, Calls("DeActivate"));
    EXPECT_FALSE(monster->Owner()->ActiveSelf());
    EXPECT_EQ(Pool()->QueueCount(kTemplate), 1u);
    monster->ChangeState(State::Move, nullptr, true);
    EXPECT_EQ(Current(*monster), State::Attack) << "a pooled monster takes no state change";

    // The pool holds one instance, so this must be the recycled one. Its activation resets the
    // status and forces the machine from Attack back to Idle.
    Monster* again = Spawn();
    EXPECT_EQ(again, monster) << "the pool hands the same instance back";
    EXPECT_TRUE(again->IsActivating());
    EXPECT_EQ(Current(*again), State::Idle);
}

TEST_F(MonsterTest, ProcessRunsTheComponentsOnlyWhileTheStagePlays) {
    Preload("m101", 1);
    Monster* monster = Spawn();
    ASSERT_NE(monster, nullptr);
    // Render and events are missing because their doubles have no Process; the other four keep
    // their fan-out order.
    const Journal steps = {"control.Process", "ai.Process", "battle.Process", "actives.Process"};

    journal.clear();
    monster->Process();
    EXPECT_TRUE(journal.empty()) << "no stage manager";

    for (StageBase::State state : {StageBase::State::None, StageBase::State::End}) {
        StartStage(state);
        journal.clear();
        monster->Process();
        EXPECT_TRUE(journal.empty()) << engine::EnumName(state);
        Object::Destroy(StageMan::In()->Owner());
        // Lets the destruction run through before the next StartStage creates another manager.
        harness.StepFrames(1);
    }

    StartStage(StageBase::State::Play);
    journal.clear();
    monster->Process();
    EXPECT_EQ(journal, steps);
}

TEST_F(MonsterTest, DestroyingTheMonsterFinishesEveryComponentInOrder) {
    Preload("m101", 1);
    Monster* monster = Spawn();
    ASSERT_NE(monster, nullptr);
    journal.clear();

    Object::Destroy(monster->Owner());
    // The frame step completes the destruction; the journal is read only afterwards.
    harness.StepFrames(1);

    EXPECT_EQ(journal, Calls("Fin"));
}

TEST_F(MonsterTest, MuzzlePointOfTheTemplateWinsOverFireBone) {
    engine::Templates::Get().Register("Prefabs/Test/MonsterMuzzle", [this](Object& root) {
        // Build already adds a fireBone, so both candidates exist and the test shows which one
        // wins.
        Build(root);
        root.GetComponent<Monster>()->SetFireTrf(Object::Create("muzzle", &root));
    });
    // The load in the constructor ran before this template was registered, so it is repeated.
    ResourceMan::In()->LoadAllPrefabs("Prefabs");

    Monster* monster = MonsterFactory::Create("MonsterMuzzle", Velmora::PoolingSystem::PoolParam("m101"));

    ASSERT_NE(monster, nullptr);
    ASSERT_NE(monster->fireTrf(), nullptr);
    // SetFireTrf was given the template's object, so the reference has to be carried over to the
    // matching child of the copy.
    EXPECT_EQ(monster->fireTrf(), &monster->Owner()->FindDeep("muzzle")->Tf()) << "the copy's own muzzle";
}

TEST_F(MonsterTest, FactoryRefusesTemplatesItCannotUse) {
    using Velmora::PoolingSystem::PoolParam;
    engine::Templates::Get().Register("Prefabs/Test/NotAMonster",
                                      [](Object& root) { Object::Create("body", &root); });
    ResourceMan::In()->LoadAllPrefabs("Prefabs");
    // Counted before the refused calls, so the later comparison shows that they leave no extra
    // Monster behind.
    const size_t roots = Object::FindAllOfType<Monster>(true).size();

    EXPECT_EQ(MonsterFactory::Create("NotAMonster", PoolParam("m101")), nullptr);
    EXPECT_EQ(MonsterFactory::Create("Unregistered", PoolParam("m101")), nullptr);
    EXPECT_EQ(Object::FindAllOfType<Monster>(true).size(), roots);

    // A missing id is not a refusal: the monster is still made, with an empty id and an error in
    // the log.
    Monster* noId = MonsterFactory::Create(kTemplate, std::nullopt);
    ASSERT_NE(noId, nullptr);
    EXPECT_EQ(noId->id, "");
    EXPECT_GE(harness.LogLines().Count(engine::LogLevel::Error, "without a monster id"), 1u);
}

TEST_F(MonsterTest, ShippedTemplatesBuildAMonsterWithItsAnchors) {
    // Uses the factory's own builders, so these monsters carry the real components and not the
    // recording doubles.
    for (const TemplateRegistry::Entry& entry : MonsterFactory::Templates())
        engine::Templates::Get().Register(entry.name, entry.builder);
    ResourceMan::In()->LoadAllPrefabs("Prefabs");

    for (const char* name : {"MonsterLand", "MonsterSky", "MonsterBoss"}) {
        SCOPED_TRACE(name);
        Monster* monster = MonsterFactory::Create(name, Velmora::PoolingSystem::PoolParam("m101"));
        ASSERT_NE(monster, nullptr);
        EXPECT_NE(monster->render.Get(), nullptr);
        EXPECT_NE(monster->eventHandler.Get(), nullptr);
        EXPECT_NE(monster->activeController.Get(), nullptr);
        EXPECT_NE(monster->GetComponentInChildren<FxRenderer>(), nullptr);
        EXPECT_NE(monster->fireTrf(), nullptr);
        ASSERT_NE(monster->headUpDisplayHolder(), nullptr);
        EXPECT_EQ(monster->headUpDisplayHolder(), monster->headUp());
        auto* hud = monster->GetComponent<MonsterHudHolder>();
        ASSERT_NE(hud, nullptr);
        for (engine::Transform* anchor : {hud->log(), hud->dmg(), hud->gold(), hud->mana(), hud->hp()})
            EXPECT_NE(anchor, nullptr);
        EXPECT_EQ(hud->mana(), &monster->Owner()->FindDeep("mana")->Tf());
        // Nothing here calls Activate, yet a monster straight from the factory already counts as
        // activating.
        EXPECT_TRUE(monster->IsActivating()) << "the combat entity gives a live status";
    }
}

TEST_F(MonsterTest, LocateComesFromTheDesignRow) {
    Preload("m101", 1);
    Preload("m103", 1);
    Monster* land = PoolFactory::GenerateMonster<>(kTemplate, nullptr);
    Monster* sky = PoolFactory::GenerateMonster<>(kTemplate, nullptr);
    ASSERT_NE(land, nullptr);
    ASSERT_NE(sky, nullptr);
    // Both ids share one template queue. This confirms that instances come out in preload order,
    // on which the land and sky checks below rely.
    ASSERT_EQ(sky->id, "m103");
    EXPECT_EQ(land->GetLocate(), LocateType::land);
    EXPECT_EQ(sky->GetLocate(), LocateType::sky);
    EXPECT_TRUE(sky->IsFlying());
    EXPECT_FALSE(land->IsFlying());
    // The filter skips null, keeps the input order and does not remove duplicates: land, sky,
    // null, land gives land twice.
    EXPECT_EQ(Monster::GetLocate({land, sky, nullptr, land}, LocateType::land),
              (std::vector<Monster*>{land, land}));
    // The match is exact, so both does not act as a wildcard for land and sky.
    EXPECT_EQ(Monster::GetLocate({land, sky}, LocateType::both), std::vector<Monster*>{});

    // An id without a design row gives a null tbl, and the locate falls back to land.
    land->id = "no-such-monster";
    EXPECT_EQ(land->GetLocate(), LocateType::land);
    EXPECT_EQ(land->tbl(), nullptr);
}

}  // namespace
