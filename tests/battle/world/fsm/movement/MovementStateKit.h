// A monster rig for the movement state tests: the real state machine and movement pieces on the
// headless four-floor layout, with doubles for the behaviour, the combat entity, the HP bar and
// the drawing that record what the states ask of them. The drawing's fades run on game time and
// complete the way the skeleton's do (a kill completes at once, running the completion).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/hud/HPBarController.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Controller/JumpController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/Dig.h"
#include "battle/world/Fsm/FSM.h"
#include "battle/world/Fsm/Flight.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/Teleport.h"
#include "battle/world/Fsm/VerticalMove.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/Monster.h"
#include "battle/world/RenderEntity.h"
#include "battle/world/StageMan.h"
#include "battle/world/controller/ControllerTestKit.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerCharacter.h"
#include "engine/testing/Harness.h"
#include "foundation/DelayCallbackManager.h"

namespace movementtest {

using controllertest::FloorY;
using controllertest::kBodySize;
using Fsm::State;

// A design row with every animation name set (skill_A and skill_B included).
inline constexpr const char* kMonsterId = "m205";

// Records the behaviour's hooks; its frame step runs the current state's step in the update
// phase, as the behaviour does while the stage plays.
class StateAI : public AIEntity {
public:
    int lookAts = 0;
    int idleDecisions = 0;
    int moveDecisions = 0;
    int charges = 0;
    std::vector<bool> treasureToggles;
    bool stepping = true;

    void Init(Monster* owner) override {
        AIEntity::Init(owner);
        _BindFsmState();
    }
    void OnUpdate() override {
        if (stepping && fsm != nullptr && fsm->curState != nullptr) fsm->curState->Process();
    }
    void OnFsmIdle() override { ++idleDecisions; }
    void OnFsmMove() override { ++moveDecisions; }
    void ChargingActionDelay() override { ++charges; }
    void ToggleTreasure(bool isActivate) override { treasureToggles.push_back(isActivate); }
    void LookAtDirForCurState() override { ++lookAts; }
    int32_t GetTreasureWeight() const override { return 0; }
    Treasure* GetCarriedTreasure() const override { return nullptr; }
    void GetTreasure(Treasure* /*treasure*/) override {}
    void StolenTreasure() override {}
};

class StateHpBar : public UI::HPBarController {
public:
    int hides = 0;
    void Activate() override {}
    void DeActivate() override {}
    void ShowHPBar(float /*ratio*/) override {}
    void HideHpBar() override { ++hides; }
};

class StateBattle : public BattleEntity {
public:
    BuffContainer* buffCon() const override { return nullptr; }
};

// The drawing: plays by name (keeping the completion of the last play), fades its alpha over game
// time.
class StateRender : public RenderEntity {
public:
    struct Play {
        std::string name;
        bool isLoop;
    };
    std::vector<Play> played;
    Action complete;
    float alpha = 1.0f;
    int fadesStarted = 0;

    void PlayAnimation(const std::string& name, bool isLoop, Action completeAction) override {
        played.push_back({name, isLoop});
        complete = std::move(completeAction);
    }
    // The end of the current pass.
    void EndPass() {
        if (Action run = complete) run();
    }
    std::string LastPlayed() const { return played.empty() ? std::string() : played.back().name; }

    void Fade(bool isIn, float duration, Action onComplete, float delay) override {
        KillFadeTween();
        ++fadesStarted;
        fade_ = {true, alpha, isIn ? 1.0f : 0.0f, duration, -delay, std::move(onComplete)};
    }
    void KillFadeTween() override {
        if (!fade_.running) return;
        fade_.running = false;
        alpha = fade_.to;
        if (Action run = std::move(fade_.onComplete)) run();
    }
    bool Fading() const { return fade_.running; }
    bool FadingIn() const { return fade_.running && fade_.to == 1.0f; }

    void OnUpdate() override {
        if (!fade_.running) return;
        fade_.elapsed += engine::Time::Delta();
        if (fade_.elapsed < 0.0f) return;
        if (fade_.elapsed >= fade_.duration) {
            KillFadeTween();
            return;
        }
        alpha = fade_.from + (fade_.to - fade_.from) * (fade_.elapsed / fade_.duration);
    }

private:
    struct FadeRun {
        bool running = false;
        float from = 1.0f;
        float to = 1.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Action onComplete;
    };
    FadeRun fade_;
};

class StateMonster : public Monster {
public:
    LocateType locate = LocateType::land;
    LocateType GetLocate() const override { return locate; }
};

struct Rig {
    engine::Object* object = nullptr;
    engine::Object* drawing = nullptr;
    StateMonster* monster = nullptr;
    StateAI* ai = nullptr;
    StateBattle* battle = nullptr;
    StateHpBar* hpBar = nullptr;
    StateRender* render = nullptr;
    ControlEntity* control = nullptr;
    MonsterBodyController* body = nullptr;
    Controller::MovementController* movement = nullptr;
    FlyController* fly = nullptr;
    JumpController* jump = nullptr;

    Fsm::FSM& fsm() const { return *ai->fsm; }
    State Current() const {
        const Fsm::FSMState* state = ai->fsm->curState;
        return state != nullptr ? state->stateID : State::None;
    }
    Status& status() const { return *monster->status(); }
    glm::vec3 Position() const { return object->Tf().Position(); }
    // A transition made the way the combat rules, the map and the actives make theirs.
    void Request(State state, Fsm::StateDataPtr data = nullptr, bool force = true) {
        monster->ChangeState(state, std::move(data), force);
    }
    // Made in the next frame's update step, where the game's requests are made.
    void RequestInUpdate(State state, Fsm::StateDataPtr data = nullptr, bool force = true) {
        object->GetOrAddComponent<controllertest::InUpdate>()->action = [this, state, data, force] {
            Request(state, data, force);
        };
    }
    // Killed: no longer activating, then forced into Die as the killing hit does.
    void Kill() {
        status().isLive = false;
        fsm().Transition(State::Die, nullptr, true);
    }
};

// A monster of the design row kMonsterId standing (or, for a flyer, hovering) at feet on the
// layout, its drawing on a child, activated into Idle.
inline Rig MakeRig(const std::string& name, glm::vec2 feet, LocateType locate = LocateType::land,
                   bool initialFacingRight = true) {
    Rig rig;
    rig.object = engine::Object::Create(name);
    rig.object->SetLayer(controllertest::kMonsterLayer);
    rig.object->SetTag("Monster");
    rig.object->Tf().SetPosition(glm::vec3(feet, 0.0f));
    rig.object->AddComponent<engine::BoxCollider>(kBodySize, glm::vec2(0.0f, kBodySize.y * 0.5f));
    auto* character = rig.object->AddComponent<engine::PlatformerCharacter>(initialFacingRight);
    rig.body = rig.object->AddComponent<MonsterBodyController>();
    rig.body->Settings() = controllertest::BodySettings();
    rig.movement = rig.object->AddComponent<Controller::MovementController>();
    rig.fly = rig.object->AddComponent<FlyController>();
    rig.jump = rig.object->AddComponent<JumpController>();
    rig.control = rig.object->AddComponent<ControlEntity>();
    rig.control->character = character;
    rig.ai = rig.object->AddComponent<StateAI>();
    rig.battle = rig.object->AddComponent<StateBattle>();
    rig.hpBar = rig.object->AddComponent<StateHpBar>();
    rig.battle->hpBar = rig.hpBar;
    rig.drawing = engine::Object::Create("render", rig.object);
    rig.render = rig.drawing->AddComponent<StateRender>();
    rig.monster = rig.object->AddComponent<StateMonster>();
    rig.monster->locate = locate;
    rig.monster->id = kMonsterId;
    rig.monster->control = rig.control;
    rig.monster->ai = rig.ai;
    rig.monster->battle = rig.battle;
    rig.monster->render = rig.render;

    rig.control->Init(rig.monster);
    rig.ai->Init(rig.monster);
    rig.battle->Init(rig.monster);
    rig.render->Init(rig.monster);
    rig.control->Activate();
    rig.ai->fsm->Transition(State::Idle, nullptr, true);
    rig.ai->flyHeight = 1.5f;
    return rig;
}

// The scene pieces the states reach: the four-floor layout, the stage manager's floor markers and
// the delayed-call manager; the design tables for the animation names.
class MovementStateTest : public ::testing::Test {
protected:
    explicit MovementStateTest(double fps = 60.0) : harness(Options(fps)) {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        layout = controllertest::BuildLayout();
        engine::Object* stage = engine::Object::Create("Stage");
        stageMan = stage->AddComponent<StageMan>();
        engine::Object* markers = engine::Object::Create("FloorFinder", stage);
        floors = markers->AddComponent<FloorFinder>();
        engine::Ref<engine::Object>* marks[] = {&floors->ground, &floors->b1, &floors->b2, &floors->b3};
        for (int floor = 0; floor < 4; ++floor) {
            engine::Object* mark = engine::Object::Create("Floor" + std::to_string(floor), markers);
            mark->Tf().SetPosition(glm::vec3(0.0f, FloorY(floor), 0.0f));
            *marks[floor] = mark;
        }
        stageMan->floorFinder = floors;
        engine::Object::Create("Delayed")->AddComponent<DelayCallbackManager>();
    }

    static engine::testing::HarnessOptions Options(double fps) {
        engine::testing::HarnessOptions options;
        options.step = 1.0 / fps;
        return options;
    }

    // A monster standing on the floor at x, settled on it.
    Rig Standing(const std::string& name, int floor, float x, LocateType locate = LocateType::land) {
        Rig rig = MakeRig(name, {x, FloorY(floor)}, locate);
        rig.monster->floor = floor;
        harness.StepFrames(2);
        EXPECT_TRUE(rig.body->State().grounded) << name << " does not stand on floor " << floor;
        return rig;
    }

    engine::testing::Harness harness;
    controllertest::Layout layout;
    StageMan* stageMan = nullptr;
    FloorFinder* floors = nullptr;
};

}  // namespace movementtest
