// The map trigger tests' world: the headless battle floors of the controller tests, a stage that
// records thefts, and monsters carrying the real movement pieces whose state requests are
// recorded instead of run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/hud/IUIHolder.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Controller/JumpController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/FSM.h"
#include "battle/world/Fsm/FSMState.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/Treasure.h"
#include "battle/world/controller/ControllerTestKit.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerCharacter.h"
#include "engine/testing/Harness.h"

namespace triggertest {

// One call of ChangeState, kept with its arguments. It owns the state's data, so a test can
// inspect it for as long as the request stays in the list.
struct StateRequest {
    Fsm::State state = Fsm::State::None;
    Fsm::StateDataPtr data;
    bool forced = false;
};

// Stands in for a real monster: a call that would change its state or recycle it only leaves a
// note for the test to read.
class TriggerMonster : public Monster {
public:
    LocateType locate = LocateType::land;
    // The test's own switch for IsActivating. It is not tied to Status::isLive, so changing one
    // leaves the other as it was.
    bool live = true;
    bool recycled = false;
    // In the order of the calls. Nothing here clears it, so a test that reuses a monster sees the
    // earlier requests too.
    std::vector<StateRequest> requests;

    bool IsActivating() const override {
        // The owner is tested for null first, as the next condition calls through it.
        return Owner() != nullptr && Owner()->ActiveInHierarchy() && IsActiveAndEnabled() && live;
    }
    void Init(const std::string& unitId) override { id = unitId; }
    LocateType GetLocate() const override { return locate; }
    engine::Transform* headUpDisplayHolder() const override { return nullptr; }
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool forceRestart) override {
        // A monster that is not activating drops the request without a trace, so an empty list can
        // also mean that it was refused here.
        if (!IsActivating()) return;
        requests.push_back({state, std::move(data), forceRestart});
    }
    void Recycle() override { recycled = true; }
};

// The behaviour with a treasure of the test's choosing and a current state from a field; its
// machine holds one plain Idle state, so a direct transition to Idle can be seen.
class TriggerAI : public AIEntity {
public:
    // Null means that the monster carries nothing. Setting it does not touch the treasure's own
    // owner field; a test that needs both sets both.
    Treasure* carried = nullptr;
    // Answers IsCurrentState in place of the machine, so a test can claim any state without
    // running a transition.
    Fsm::State current = Fsm::State::Move;
    bool stolen = false;

    // Binds the monster only: the machine is the test's own.
    void Init(Monster* owner) override { MonEntityBase::Init(owner); }
    int32_t GetTreasureWeight() const override { return 0; }
    Treasure* GetCarriedTreasure() const override { return carried; }
    void GetTreasure(Treasure* /*treasure*/) override {}
    void StolenTreasure() override { stolen = true; }
    void LookAtDirForCurState() override {}
    bool IsCurrentState(Fsm::State state) const override { return current == state; }
};

// Overrides nothing; it only gives the machine a state object to hold for Idle.
class PlainState : public Fsm::FSMState {};

// Notes the thief and then lets the base class handle the theft, so its real effects still take
// place.
class TheftStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
    void OnStolenTreasure(Monster* monster) override {
        thieves.push_back(monster);
        StageBase::OnStolenTreasure(monster);
    }
    std::vector<Monster*> thieves;
};

// Shortcuts to the parts of one monster. It owns none of them: a copy refers to the same monster,
// and the pointers are good only while its object lives.
struct Rig {
    engine::Object* object = nullptr;
    TriggerMonster* monster = nullptr;
    TriggerAI* ai = nullptr;
    MonsterBodyController* body = nullptr;
    Controller::MovementController* movement = nullptr;
    FlyController* fly = nullptr;

    bool FacingRight() const { return movement->IsFacingRight(); }
    // Null unless there is exactly one request. The pointer leads into the vector, so a further
    // request may leave it dangling.
    const StateRequest* Only() const {
        return monster->requests.size() == 1 ? &monster->requests[0] : nullptr;
    }
};

// Base of the trigger tests. It sets up the floors and the stage once for each test; monsters and
// treasures are then added as needed.
class TriggerWorld : public ::testing::Test {
protected:
    // The harness is the first member, so it already exists when this body creates engine objects,
    // and it is the last member to be destroyed.
    TriggerWorld() {
        layout = controllertest::BuildLayout();
        engine::Object* stageObject = engine::Object::Create("StageMan");
        stageMan = stageObject->AddComponent<StageMan>();
        stage = stageObject->AddComponent<TheftStage>();
        // Links the manager to the recording stage, so code that reaches the stage through
        // StageMan gets this one.
        stageMan->stage = stage;
    }

    // A monster with its feet at `feet`, facing right unless told otherwise, initialised and
    // activated like a pooled one; a flyer takes off in its first frame.
    Rig MakeMonster(glm::vec2 feet, LocateType locate = LocateType::land, bool facingRight = true) {
        Rig rig;
        rig.object = engine::Object::Create("Monster");
        rig.object->SetLayer(controllertest::kMonsterLayer);
        rig.object->SetTag("Monster");
        rig.object->Tf().SetPosition(glm::vec3(feet, 0.0f));
        // The offset of half the height puts the bottom of the box at the object's position, which
        // is why that position can be given as the feet.
        rig.object->AddComponent<engine::BoxCollider>(controllertest::kBodySize,
                                                      glm::vec2(0.0f, controllertest::kBodySize.y * 0.5f));
        auto* character = rig.object->AddComponent<engine::PlatformerCharacter>(facingRight);
        rig.body = rig.object->AddComponent<MonsterBodyController>();
        rig.body->Settings() = controllertest::BodySettings();
        rig.movement = rig.object->AddComponent<Controller::MovementController>();
        rig.fly = rig.object->AddComponent<FlyController>();
        auto* jump = rig.object->AddComponent<JumpController>();
        auto* control = rig.object->AddComponent<ControlEntity>();
        control->character = character;
        control->bodyCon = rig.body;
        control->movement = rig.movement;
        control->jump = jump;
        rig.ai = rig.object->AddComponent<TriggerAI>();
        // Starts in None, so a later change to Idle is a visible one.
        rig.ai->fsm = std::make_unique<Fsm::FSM>(Fsm::State::None, rig.object);
        auto* battle = rig.object->AddComponent<BattleEntity>();
        rig.monster = rig.object->AddComponent<TriggerMonster>();
        rig.monster->locate = locate;
        rig.monster->control = control;
        rig.monster->ai = rig.ai;
        rig.monster->battle = battle;
        auto idle = std::make_unique<PlainState>();
        // Needs the monster, so it comes after that component has been added and wired.
        idle->Init(rig.monster, Fsm::State::Idle);
        rig.ai->fsm->AddState(std::move(idle));
        // The order matters from here: all references are in place before Init binds the parts to
        // the monster, and Activate follows both Inits.
        control->Init(rig.monster);
        rig.ai->Init(rig.monster);
        control->Activate();
        return rig;
    }

    // Steps until the walker stands on its floor (or the flyer flies).
    void Settle(const Rig& rig) {
        // Gives up after 120 steps without a word, so a test that depends on the result has to
        // check it. The rig's pointers are read anew at each step.
        harness.StepUntil(120, [&] { return rig.body->State().grounded || rig.fly->IsFlying(); });
    }

    // A null owner makes the treasure a loose one. It is neither added to the stage's list nor
    // given to a monster; the caller does that.
    Treasure* MakeTreasure(int32_t floor, Monster* owner) {
        auto* treasure = engine::Object::Create("treasure")->AddComponent<Treasure>();
        treasure->floor = floor;
        treasure->owner = owner;
        return treasure;
    }

    engine::testing::Harness harness;
    controllertest::Layout layout;
    StageMan* stageMan = nullptr;
    TheftStage* stage = nullptr;
};

}  // namespace triggertest
