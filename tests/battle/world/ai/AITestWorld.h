// The behaviour tests' world: the movement rig on the four-floor layout with the real behaviour in
// place of the rig's recording one, a stage with its finder, traps that count their hits, treasure
// that counts its recycles, and actives that record what they are asked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/traps/Trap.h"
#include "battle/world/AIEntity.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/StageBase.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/fsm/movement/MovementStateKit.h"
#include "data/rules/MonsterStat.h"
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/STAT.h"

namespace aitest {

using Fsm::State;
using movementtest::Rig;

constexpr float kStep = 1.0f / 60.0f;  // the harness's frame, seconds

// The real behaviour, stepped in the update phase as the monster steps it while the stage plays;
// the attack roll is fixed by the test.
class BehaviourAI : public AIEntity {
public:
    int roll = 1;
    void OnUpdate() override { Process(); }

private:
    int32_t RollPercent() const override { return roll; }
};

class WorldStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

class WallTrap : public Trap {
public:
    int hits = 0;
    float lastDamage = 0.0f;
    void Init(const std::string& unitId) override { id = unitId; }
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Merge() override {}
    void ToggleMergeArrow(bool /*isOn*/) override {}
    void Recycle() override {}
    bool TakeDamage(GD::DamagableData data) override {
        ++hits;
        lastDamage = data.damage;
        return false;
    }
};

// A state that does nothing in any step, so that what the behaviour does to the machine is seen
// without the state's own reaction.
class InertState : public Fsm::FSMState {};

// Holds an active of every condition and records each try, in order.
class RecordingActives : public MonsterActiveEntity {
public:
    std::vector<MonsterActiveCondition> tried;
    bool answer = false;  // what every try answers
    bool HasActive(MonsterActiveCondition /*condition*/) const override { return true; }
    bool TryActive(MonsterActiveCondition condition, Unit* /*param*/) override {
        tried.push_back(condition);
        return answer;
    }
};

class CountingTreasure : public Treasure {
public:
    int recycles = 0;
    void Recycle() override { ++recycles; }
};

class AIEntityTest : public movementtest::MovementStateTest {
protected:
    AIEntityTest() {
        stage = engine::Object::Create("World")->AddComponent<WorldStage>();
        stageMan->stage = stage;
    }

    // A monster of the design row on the rig with the real behaviour, in Idle. The rig's recording
    // behaviour is removed so that the stat model finds this one.
    BehaviourAI* Behaviour(Rig& rig, const std::string& monsterId, float atk = 5.0f, float atkSpd = 1.0f) {
        rig.ai->stepping = false;
        engine::Component::Destroy(rig.ai);
        rig.ai = nullptr;
        rig.monster->id = monsterId;
        auto* ai = rig.object->AddComponent<BehaviourAI>();
        rig.monster->ai = ai;
        rig.battle->stats = std::make_shared<MonsterStat>();
        rig.battle->stats->stats.Set(STAT::Atk, atk);
        rig.battle->stats->stats.Set(STAT::AtkSpd, atkSpd);
        rig.battle->stats->stats.Set(STAT::Range, 2.0f);
        rig.battle->stats->stats.Set(STAT::AtkRatio, 100.0f);
        ai->Init(rig.monster);
        ai->Activate();
        return ai;
    }

    // A flyer hovering height above the floor at x, its flight on.
    Rig Hovering(const std::string& name, int floor, float x, float height) {
        Rig rig = movementtest::MakeRig(name, {x, movementtest::FloorY(floor) + height}, LocateType::sky);
        rig.monster->floor = floor;
        rig.fly->StartFlying();
        harness.StepFrames(2);
        return rig;
    }

    WallTrap* Trap(const std::string& trapId, int floor, float x, bool solid) {
        engine::Object* object = engine::Object::Create(trapId);
        object->Tf().SetPosition(glm::vec3(x, movementtest::FloorY(floor), 0.0f));
        if (solid) {
            object->SetLayer(controllertest::kPlatformLayer);
            object->AddComponent<engine::BoxCollider>(glm::vec2(0.5f, 1.5f), glm::vec2(0.0f, 0.75f));
        }
        auto* trap = object->AddComponent<WallTrap>();
        trap->kind = Unit::Kind::trap;
        trap->floor = floor;
        trap->data.trapId = trapId;
        trap->data.mgLv = 1;
        stage->units.push_back(trap);
        return trap;
    }

    // A treasure on the floor at x, registered with the stage; owned by owner when given.
    CountingTreasure* LooseTreasure(int floor, float x, Monster* owner = nullptr) {
        engine::Object* object = engine::Object::Create("treasure");
        object->Tf().SetPosition(glm::vec3(x, movementtest::FloorY(floor), 0.0f));
        auto* treasure = object->AddComponent<CountingTreasure>();
        treasure->floor = floor;
        treasure->owner = owner;
        stage->units.push_back(treasure);
        return treasure;
    }

    // A treasure room on the floor at x holding count treasures; it is the stage's room.
    TreasureRoom* Room(int floor, float x, int count) {
        engine::Object* object = engine::Object::Create("room");
        object->Tf().SetPosition(glm::vec3(x, movementtest::FloorY(floor), 0.0f));
        auto* room = object->AddComponent<TreasureRoom>();
        room->floor = floor;
        room->maxTrCount = count;
        room->trCount = count;
        stage->units.push_back(room);
        stage->treasureRoom = room;
        return room;
    }

    // The record of the current state as T, or null.
    template <class T>
    static T* CurrentData(const AIEntity& ai) {
        return ai.fsm->curState != nullptr ? ai.fsm->curState->DataAs<T>() : nullptr;
    }

    WorldStage* stage = nullptr;
};

}  // namespace aitest
