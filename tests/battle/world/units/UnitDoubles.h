// Stand-ins for the battle units the stage, its cache and its finder walk: a plain unit of any
// kind, a pooled one, a monster with its behaviour and combat parts, and a trap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/traps/Trap.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Monster.h"
#include "battle/world/Treasure.h"
#include "battle/world/Unit.h"
#include "engine/core/Object.h"

namespace unittest {

// A unit whose activity, locate and per-frame step the test sets.
class TestUnit : public Unit {
public:
    bool IsActivating() const override { return active && IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& unitId) override { id = unitId; }
    void Process() override {
        ++processed;
        if (onProcess) onProcess();
    }
    LocateType GetLocate() const override { return locate; }

    bool active = true;
    LocateType locate = LocateType::land;
    int processed = 0;
    std::function<void()> onProcess;
};

// A unit that goes back to a pool: Recycle records itself and runs `onRecycle`.
class PooledUnit : public TestUnit, public Velmora::PoolingSystem::IPooler {
public:
    void Recycle() override {
        ++recycled;
        active = false;
        if (onRecycle) onRecycle();
    }
    int recycled = 0;
    std::function<void()> onRecycle;
};

// Behaviour: carries what the test hands it; a theft recycles nothing but forgets the treasure.
class TestAI : public AIEntity {
public:
    int32_t GetTreasureWeight() const override { return 0; }
    Treasure* GetCarriedTreasure() const override { return carried; }
    void GetTreasure(Treasure* treasure) override { carried = treasure; }
    void StolenTreasure() override {
        ++thefts;
        carried = nullptr;
    }
    void LookAtDirForCurState() override {}

    Treasure* carried = nullptr;
    int thefts = 0;
};

class TestBattle : public BattleEntity {
public:
    BuffContainer* buffCon() const override { return nullptr; }
};

// A monster that records its state requests and recycles; the Die state stops it activating,
// as the real Die state does once its death has begun.
class TestMonster : public Monster {
public:
    bool IsActivating() const override {
        const Status* flags = status();
        return active && IsActiveAndEnabled() && (flags == nullptr || flags->isLive);
    }
    void ChangeState(Fsm::State state, Fsm::StateDataPtr /*data*/, bool forceRestart) override {
        states.push_back(state);
        forced.push_back(forceRestart);
    }
    void Process() override { ++processed; }
    void Recycle() override {
        ++recycled;
        active = false;
    }
    TestAI* testAI() const { return static_cast<TestAI*>(ai.Get()); }

    bool active = true;
    int processed = 0;
    int recycled = 0;
    std::vector<Fsm::State> states;
    std::vector<bool> forced;
};

class TestTrapAI : public TrapAI::TrapAIEntity {
public:
    void Transition(TrapAI::State state, bool force) override { calls.push_back({state, force}); }
    std::vector<std::pair<TrapAI::State, bool>> calls;
};

class TestTrap : public Trap {
public:
    void Init(const std::string& unitId) override { id = unitId; }
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Merge() override {}
    void ToggleMergeArrow(bool /*isOn*/) override {}
    void Recycle() override { ++recycled; }
    int recycled = 0;
};

// Makers: each unit on its own object at a world position; bodyY adds a "body" child at that
// height (the stage floors a unit by its body).
inline engine::Object* UnitObject(const std::string& name, glm::vec3 position) {
    engine::Object* object = engine::Object::Create(name);
    object->Tf().SetPosition(position);
    return object;
}

template <class T>
T* MakeUnit(Unit::Kind kind, glm::vec3 position = glm::vec3(0.0f), const std::string& name = "unit") {
    T* unit = UnitObject(name, position)->AddComponent<T>();
    unit->kind = kind;
    return unit;
}

inline void AddBody(Unit& unit, float bodyY) {
    engine::Object* body = engine::Object::Create("body", unit.Owner());
    body->Tf().SetPosition(glm::vec3(unit.position().x, bodyY, 0.0f));
    unit.OnCreate();  // finds the new child
}

inline TestMonster* MakeMonster(glm::vec3 position = glm::vec3(0.0f), const std::string& name = "monster") {
    engine::Object* object = UnitObject(name, position);
    auto* ai = object->AddComponent<TestAI>();
    auto* battle = object->AddComponent<TestBattle>();
    auto* monster = object->AddComponent<TestMonster>();
    monster->ai = ai;
    monster->battle = battle;
    return monster;
}

inline TestTrap* MakeTrap(glm::vec3 position = glm::vec3(0.0f)) {
    engine::Object* object = UnitObject("trap", position);
    auto* ai = object->AddComponent<TestTrapAI>();
    auto* trap = object->AddComponent<TestTrap>();
    trap->ai = ai;
    return trap;
}

}  // namespace unittest
