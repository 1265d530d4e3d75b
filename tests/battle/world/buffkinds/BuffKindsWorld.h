// The buff kind tests' world: the real buff classes registered for every kind (whatever was
// registered before is put back afterwards), a monster with a stat block, its monster buff
// container ticked every frame, a poison look and hits that are recorded, and a trap with a stat
// block, its container and a behaviour that records its forced states.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/traps/Trap.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/Buff/BuffKinds.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterBody.h"
#include "battle/world/MonsterBuffContainer.h"
#include "battle/world/RenderEntity.h"
#include "data/rules/MonsterStat.h"
#include "data/rules/TrapStat.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "foundation/Actor.h"

namespace buffkindstest {

struct Hit {
    float damage = 0.0f;
    engine::Object* attacker = nullptr;
    GD::DmgType dmgType = GD::DmgType::normal;
    float at = 0.0f;  // seconds of game time since the world was made
};

// Steps a buff container each frame, as the unit's Process does in a stage.
class Ticker : public engine::Component {
public:
    engine::Ref<BuffContainer> container;
    void OnUpdate() override {
        if (BuffContainer* buffs = container.Get()) buffs->Process();
    }
};

class VenomLook : public FxRenderer {
public:
    void ToggleVenom(bool isOn) override { toggles.push_back(isOn); }
    std::vector<bool> toggles;
};

// A monster that faces where the test says and records every hit it takes.
class BuffedMonster : public Monster {
public:
    bool facingRight = true;
    LocateType locate = LocateType::land;
    LocateType GetLocate() const override { return locate; }
    std::vector<Hit>* hits = nullptr;
    const float* clock = nullptr;
    std::function<void()> onHit;  // runs after each recorded hit (a death, say)

    bool IsActivating() const override { return true; }
    bool IsFacingRight() const override { return facingRight; }
    void Init(const std::string& unitId) override { id = unitId; }
    engine::Transform* headUpDisplayHolder() const override { return nullptr; }
    void ChangeState(Fsm::State /*state*/, Fsm::StateDataPtr /*data*/, bool /*forceRestart*/) override {}
    void Recycle() override {}
    bool TakeDamage(GD::DamagableData data) override {
        if (hits != nullptr) hits->push_back({data.damage, data.attacker.Get(), data.dmgType, *clock});
        if (onHit) onHit();
        return false;
    }
};

class RecordingTrapAI : public TrapAI::TrapAIEntity {
public:
    void Transition(TrapAI::State state, bool force) override { forced.push_back({state, force}); }
    struct Request {
        TrapAI::State state;
        bool force;
    };
    std::vector<Request> forced;
};

class BuffedTrap : public Trap {
public:
    bool IsActivating() const override { return true; }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& /*unitId*/) override {}
    void Merge() override {}
    void ToggleMergeArrow(bool /*isOn*/) override {}
    void Recycle() override {}
};

// A unit that takes hits through GD::IDamagable only (the treasure carrier of the curse).
class HitTarget : public Actor, public GD::IDamagable {
public:
    std::vector<Hit>* hits = nullptr;
    const float* clock = nullptr;
    std::function<void()> onHit;
    bool TakeDamage(GD::DamagableData data) override {
        hits->push_back({data.damage, data.attacker.Get(), data.dmgType, *clock});
        if (onHit) onHit();
        return false;
    }
};

// Counts game time from the world's start, so hits can be placed in time.
class Clock : public engine::Component {
public:
    float now = 0.0f;
    void OnUpdate() override { now += engine::Time::Delta(); }
};

class BuffKindsWorld : public ::testing::Test {
protected:
    static constexpr size_t kKinds = engine::EnumNames<Buff::Kind>().size();

    // One millisecond frames: timed waits end within a millisecond of their time.
    BuffKindsWorld() : harness(Options()) {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        for (size_t i = 0; i < kKinds; ++i) {
            const auto kind = static_cast<Buff::Kind>(i);
            saved_[i] = Buff::BuffBase::GetFactory(kind);
            Buff::BuffBase::UnregisterFactory(kind);
        }
        EXPECT_TRUE(Buff::RegisterKinds());
        clock = engine::Object::Create("Clock")->AddComponent<Clock>();
        trapA = engine::Object::Create("trapA")->AddComponent<Actor>();
        trapB = engine::Object::Create("trapB")->AddComponent<Actor>();
    }
    ~BuffKindsWorld() override {
        for (size_t i = 0; i < kKinds; ++i) {
            const auto kind = static_cast<Buff::Kind>(i);
            Buff::BuffBase::UnregisterFactory(kind);
            if (saved_[i]) Buff::BuffBase::RegisterFactory(kind, saved_[i]);
        }
    }

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = 0.001;
        return options;
    }

    BuffedMonster* MakeMonster() {
        engine::Object* root = engine::Object::Create("Monster");
        monster = root->AddComponent<BuffedMonster>();
        monster->hits = &hits;
        monster->clock = &clock->now;
        auto* battle = root->AddComponent<BattleEntity>();
        monsterBuffs = root->AddComponent<MonsterBuffContainer>();
        battle->buffContainer = monsterBuffs;
        battle->stats = std::make_shared<MonsterStat>();
        battle->stats->CalcStat(MonsterBody::Of(root), "m101", 1, StageMode::None, std::nullopt, true);
        monster->battle = battle;
        auto* render = root->AddComponent<RenderEntity>();
        look = root->AddComponent<VenomLook>();
        render->fxRender = look;
        monster->render = render;
        monsterBuffs->Init(monster);
        root->AddComponent<Ticker>()->container = monsterBuffs;
        return monster;
    }
    float MonsterBuff(STAT stat) { return monster->battle->stats->buffs.Get(stat); }

    BuffedTrap* MakeTrap() {
        engine::Object* root = engine::Object::Create("Trap");
        trap = root->AddComponent<BuffedTrap>();
        trap->data = TrapData::New("c001", "t001", nullptr, 1, 1, nullptr);
        trapAI = root->AddComponent<RecordingTrapAI>();
        trap->ai = trapAI;
        trapBuffs = root->AddComponent<BuffContainer>();
        trap->buffContainer = trapBuffs;
        trapBuffs->Init(trap);
        root->AddComponent<Ticker>()->container = trapBuffs;
        return trap;
    }
    float TrapBuff(STAT stat) { return trap->data.stats->buffs.Get(stat); }

    static Buff::Data Record(Buff::Kind kind, Actor* target, float power, float duration = 0.0f,
                             Actor* user = nullptr, float tick = 0.0f,
                             Buff::BuffTag tags = Buff::BuffTag::Timeout) {
        Buff::Data data;
        data.kind = kind;
        data.bufTags = tags;
        data.user = user;
        data.target = target;
        data.power = power;
        data.duration = duration;
        data.tick = tick;
        return data;
    }

    std::vector<float> Damages() const {
        std::vector<float> out;
        for (const Hit& hit : hits)
            out.push_back(hit.damage);
        return out;
    }

    std::vector<Hit> hits;  // outlives the harness
    engine::testing::Harness harness;
    Clock* clock = nullptr;
    Actor* trapA = nullptr;  // givers
    Actor* trapB = nullptr;
    BuffedMonster* monster = nullptr;
    MonsterBuffContainer* monsterBuffs = nullptr;
    VenomLook* look = nullptr;
    BuffedTrap* trap = nullptr;
    RecordingTrapAI* trapAI = nullptr;
    BuffContainer* trapBuffs = nullptr;

private:
    std::array<Buff::BuffBase::Creator, kKinds> saved_;
};

}  // namespace buffkindstest
