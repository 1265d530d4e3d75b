// A headless battle floor layout built from the engine's colliders, and a monster double carrying
// the real movement pieces, for the movement controller tests.
//
// Layout: four one-way floor slabs (0.5 thick) whose walking surfaces lie at y 6, 2, -2 and -6,
// spanning the grid's x -6.29..6.31, with a wall tagged "Wall" at both ends of every floor.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Controller/JumpController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Monster.h"
#include "data/rules/MonsterStat.h"
#include "engine/core/Object.h"
#include "engine/physics/BattleGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerCharacter.h"
#include "engine/physics/PlatformerTypes.h"

namespace controllertest {

// The battle's layers, floor heights and body masks, shared with the engine's physics tests.
using battle_geometry::BodySettings;
using battle_geometry::FloorY;
using battle_geometry::kLeftEdge;
using battle_geometry::kMonsterLayer;
using battle_geometry::kMovingOneWayLayer;
using battle_geometry::kOneWayLayer;
using battle_geometry::kPlatformLayer;
using battle_geometry::kRightEdge;
using battle_geometry::kSlabThickness;
using battle_geometry::kStairsLayer;
using battle_geometry::kWallThickness;
inline constexpr glm::vec2 kBodySize{0.6f, 1.0f};

inline engine::Object* MakeBox(const std::string& name, glm::vec2 center, glm::vec2 size, int layer,
                               const std::string& tag = "") {
    engine::Object* object = battle_geometry::MakeBox(name, nullptr, center, size, layer);
    object->SetTag(tag);
    return object;
}

struct Layout {
    std::vector<engine::Object*> slabs;  // by floor
};

inline Layout BuildLayout(int slabLayer = kOneWayLayer) {
    Layout layout;
    for (int floor = 0; floor < 4; ++floor) {
        const float top = FloorY(floor);
        layout.slabs.push_back(
            MakeBox("Slab" + std::to_string(floor),
                    glm::vec2((kLeftEdge + kRightEdge) * 0.5f, top - kSlabThickness * 0.5f),
                    glm::vec2(kRightEdge - kLeftEdge, kSlabThickness), slabLayer));
        // From under the floor's slab up to the slab above.
        const glm::vec2 wallSize(kWallThickness, 4.0f);
        const float wallY = top - kSlabThickness + 2.0f;
        MakeBox("WallL", glm::vec2(kLeftEdge - kWallThickness * 0.5f, wallY), wallSize, kPlatformLayer,
                "Wall");
        MakeBox("WallR", glm::vec2(kRightEdge + kWallThickness * 0.5f, wallY), wallSize, kPlatformLayer,
                "Wall");
    }
    return layout;
}

// Runs an action once in the next frame's update step, where the game's states make their calls.
class InUpdate : public engine::Component {
public:
    std::function<void()> action;
    void OnUpdate() override {
        if (!action) return;
        std::function<void()> run = std::move(action);
        action = nullptr;
        run();
    }
};

// Answers the state machine question from a field.
class TestAI : public AIEntity {
public:
    Fsm::State current = Fsm::State::Idle;

    int32_t GetTreasureWeight() const override { return 0; }
    Treasure* GetCarriedTreasure() const override { return nullptr; }
    void GetTreasure(Treasure* /*treasure*/) override {}
    void StolenTreasure() override {}
    void LookAtDirForCurState() override {}
    bool IsCurrentState(Fsm::State state) const override { return current == state; }
};

class TestBattle : public BattleEntity {
public:
    BuffContainer* buffCon() const override { return nullptr; }
};

// A monster with a table locate of its own and the movement controller's facing.
class TestMonster : public Monster {
public:
    LocateType locate = LocateType::land;
    bool live = true;
    engine::Ref<ControlEntity> control;

    bool IsActivating() const override {
        return Owner() != nullptr && Owner()->ActiveInHierarchy() && IsActiveAndEnabled() && live;
    }
    bool IsFacingRight() const override {
        const ControlEntity* entity = control.Get();
        return entity == nullptr || entity->movement.Get() == nullptr || entity->movement->IsFacingRight();
    }
    void Init(const std::string& unitId) override { id = unitId; }
    LocateType GetLocate() const override { return locate; }
    engine::Transform* headUpDisplayHolder() const override { return nullptr; }
    void ChangeState(Fsm::State /*state*/, Fsm::StateDataPtr /*data*/, bool /*forceRestart*/) override {}
    void Recycle() override {}
};

// A monster's object with the pieces a monster template carries, initialised and activated.
struct MonsterRig {
    engine::Object* object = nullptr;
    TestMonster* monster = nullptr;
    TestAI* ai = nullptr;
    TestBattle* battle = nullptr;
    ControlEntity* control = nullptr;
    engine::PlatformerCharacter* character = nullptr;
    MonsterBodyController* body = nullptr;
    Controller::MovementController* movement = nullptr;
    FlyController* fly = nullptr;
    JumpController* jump = nullptr;

    glm::vec2 Feet() const { return glm::vec2(object->Tf().Position()); }
    // Makes the call in the next frame's update step.
    void CallInUpdate(std::function<void()> call) {
        object->GetOrAddComponent<InUpdate>()->action = std::move(call);
    }
    // Gives the monster a stat block with this MovSpd and tells the movement to take it.
    void SetSpeed(float movSpd) {
        battle->stats = std::make_shared<MonsterStat>();
        (*battle->stats)[STAT::MovSpd] = movSpd;
        movement->ChangeSpeed();
    }
};

inline MonsterRig MakeMonster(const std::string& name, glm::vec2 feet, LocateType locate = LocateType::land,
                              bool initialFacingRight = true) {
    MonsterRig rig;
    rig.object = engine::Object::Create(name);
    rig.object->SetLayer(kMonsterLayer);
    rig.object->SetTag("Monster");
    rig.object->Tf().SetPosition(glm::vec3(feet, 0.0f));
    rig.object->AddComponent<engine::BoxCollider>(kBodySize, glm::vec2(0.0f, kBodySize.y * 0.5f));
    rig.character = rig.object->AddComponent<engine::PlatformerCharacter>(initialFacingRight);
    rig.body = rig.object->AddComponent<MonsterBodyController>();
    rig.body->Settings() = BodySettings();
    rig.movement = rig.object->AddComponent<Controller::MovementController>();
    rig.fly = rig.object->AddComponent<FlyController>();
    rig.jump = rig.object->AddComponent<JumpController>();
    rig.control = rig.object->AddComponent<ControlEntity>();
    rig.ai = rig.object->AddComponent<TestAI>();
    rig.battle = rig.object->AddComponent<TestBattle>();
    rig.monster = rig.object->AddComponent<TestMonster>();
    rig.monster->locate = locate;
    rig.monster->control = rig.control;
    rig.monster->ai = rig.ai;
    rig.monster->battle = rig.battle;
    rig.control->Init(rig.monster);
    rig.control->Activate();
    return rig;
}

}  // namespace controllertest
