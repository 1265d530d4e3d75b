// Stand-ins for the buff tests: a probe buff that counts what it is told, a unit and a monster
// that step their buff containers each frame, and a fixture that registers the probe for every
// kind (putting back whatever was registered before).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterBuffContainer.h"
#include "battle/world/Unit.h"
#include "data/rules/MonsterStat.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace bufftest {

// Each override calls the BuffBase version as well, so the real lifecycle still runs and the
// public counters only observe it. In the three calls other than Process the counter rises after
// the base call returns.
class ProbeBuff : public Buff::BuffBase {
public:
    void Activate() override {
        BuffBase::Activate();
        ++activations;
    }
    void DeActivate() override {
        BuffBase::DeActivate();
        ++deactivations;
    }
    void UpdateData(const Buff::Data& newData) override {
        BuffBase::UpdateData(newData);
        ++updates;
    }
    // The step is counted and the hook runs before the base step, so onStep sees steps at 1 on its
    // first call. The base step still uses this object afterwards, so a hook must leave the probe
    // itself alive. An unset hook is skipped, because calling an empty std::function throws.
    void Process() override {
        ++steps;
        if (onStep) onStep(*this);
        BuffBase::Process();
    }

    int activations = 0;
    int deactivations = 0;
    int updates = 0;
    int steps = 0;
    std::function<void(ProbeBuff&)> onStep;
};

// A unit whose per-frame step ticks its container, as the stage's walk does.
class BuffedUnit : public Unit {
public:
    bool IsActivating() const override { return true; }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& /*unitId*/) override {}
    void OnUpdate() override {
        // The reference is empty until MakeUnit assigns it, and until then a frame does nothing.
        if (BuffContainer* container = buffs.Get()) container->Process();
    }
    engine::Ref<BuffContainer> buffs;
};

// buffCon answers from this class's own container field, so a monster's buffs are found through
// its battle component only once MakeMonster has filled that field.
class TestBattle : public BattleEntity {
public:
    BuffContainer* buffCon() const override { return container.Get(); }
    engine::Ref<BuffContainer> container;
};

class TestMonster : public Monster {
public:
    bool IsActivating() const override { return true; }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& /*unitId*/) override {}
    engine::Transform* headUpDisplayHolder() const override { return nullptr; }
    void ChangeState(Fsm::State /*state*/, Fsm::StateDataPtr /*data*/, bool /*forceRestart*/) override {}
    void Recycle() override {}
};

// The fixture casts every index from 0 to kKinds - 1 to a Kind, so the enumerators must run from
// zero without gaps.
constexpr size_t kKinds = engine::EnumNames<Buff::Kind>().size();

class BuffTest : public ::testing::Test {
protected:
    BuffTest() {
        for (size_t i = 0; i < kKinds; ++i) {
            const auto kind = static_cast<Buff::Kind>(i);
            // The old creator is read before the probe replaces it. Read later, it would be the
            // probe's own, and the destructor would put the probe back for good.
            saved_[i] = Buff::BuffBase::GetFactory(kind);
            Buff::BuffBase::UnregisterFactory(kind);
            Buff::BuffBase::RegisterKind<ProbeBuff>(kind);
        }
    }
    ~BuffTest() override {
        for (size_t i = 0; i < kKinds; ++i) {
            const auto kind = static_cast<Buff::Kind>(i);
            Buff::BuffBase::UnregisterFactory(kind);
            // A kind that had no creator before the test is left without one.
            if (saved_[i]) Buff::BuffBase::RegisterFactory(kind, saved_[i]);
        }
    }

    // A trap-like unit with a plain container.
    BuffedUnit* MakeUnit(const std::string& name = "Unit") {
        engine::Object* object = engine::Object::Create(name);
        BuffedUnit* unit = object->AddComponent<BuffedUnit>();
        BuffContainer* container = object->AddComponent<BuffContainer>();
        container->Init(unit);
        unit->buffs = container;
        return unit;
    }
    // A monster whose battle component holds the stat block and a monster container.
    TestMonster* MakeMonster(float slowResist) {
        engine::Object* object = engine::Object::Create("Monster");
        TestMonster* monster = object->AddComponent<TestMonster>();
        TestBattle* battle = object->AddComponent<TestBattle>();
        MonsterBuffContainer* container = object->AddComponent<MonsterBuffContainer>();
        // The container gets its owner before the battle component exposes it, and the monster
        // gets its battle component last, once container and stats are both in place.
        container->Init(monster);
        battle->container = container;
        battle->stats = std::make_shared<MonsterStat>();
        (*battle->stats)[STAT::SlowResist] = slowResist;
        monster->battle = battle;
        return monster;
    }
    // The giver and the tick keep the defaults of Buff::Data.
    static Buff::Data Record(Buff::Kind kind, Buff::BuffTag tags, float power, Actor* target,
                             float duration = 0.0f) {
        Buff::Data data;
        data.kind = kind;
        data.bufTags = tags;
        data.power = power;
        data.duration = duration;
        data.target = target;
        return data;
    }
    // Gives null for a null buff as well as for one of another class.
    static ProbeBuff* Probe(Buff::BuffBase* buff) { return dynamic_cast<ProbeBuff*>(buff); }

    engine::testing::Harness harness;

private:
    std::array<Buff::BuffBase::Creator, kKinds> saved_;
};

}  // namespace bufftest
