// The combat tests' world: a monster built from the real battle entity and monster buff container
// with components that write what the hit intake asks of them to one journal ("fx.death"), a
// stage manager over a stage that journals its death hook, the perks' reaper, and rules lists the
// tests set themselves.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/hud/HPBarController.h"
#include "battle/hud/HUDLogController.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/Fsm/FSMState.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/MonsterBuffContainer.h"
#include "battle/world/RenderEntity.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/UserSkillMan.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/Rules.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/text/EnumNames.h"

namespace combattest {

using Journal = std::vector<std::string>;

// A component that writes to the world's journal; the pointer survives template copies.
template <class Base>
class Journaling : public Base {
public:
    Journal* journal = nullptr;

protected:
    void Note(const std::string& entry) const {
        if (journal != nullptr) journal->push_back(entry);
    }
};

struct StateRequest {
    Fsm::State state = Fsm::State::None;
    Fsm::StateDataPtr data;
    bool forced = false;
};

// Records the state requests that pass the monster's activation gate instead of running the
// movement and combat states, which are not under test here.
class CombatMonster : public Monster {
public:
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool forceRestart) override {
        if (!IsActivating()) return;
        requests.push_back({state, std::move(data), forceRestart});
    }
    void Recycle() override {}
    std::vector<StateRequest> requests;
};

// The behaviour with the real state machine, whose transitions it journals ("fsm.Die").
class CombatAI : public Journaling<AIEntity> {
public:
    void Init(Monster* owner) override {
        AIEntity::Init(owner);
        _BindFsmState();
        fsm->eventStateChanged.Add([this](Fsm::FSMState* state) {
            if (state != nullptr) Note("fsm." + std::string(engine::EnumName(state->stateID)));
        });
    }
    // The behaviour's own activation and decisions are not under test here.
    void Activate() override {}
    void OnFsmIdle() override {}
    void OnFsmMove() override {}
    int32_t GetTreasureWeight() const override { return 0; }
    Treasure* GetCarriedTreasure() const override { return nullptr; }
    void GetTreasure(Treasure* /*treasure*/) override {}
    void StolenTreasure() override {}
    void LookAtDirForCurState() override {}
};

class CombatRender : public Journaling<RenderEntity> {
public:
    void DoHitAnim() override { Note("render.DoHitAnim"); }
};

class CombatFx : public Journaling<FxRenderer> {
public:
    void ShowFx(GD::FxType type) override { Note("fx." + std::string(engine::EnumName(type))); }
};

// Actives for the conditions listed in `has`; every try and run is journalled and succeeds.
class CombatActives : public Journaling<MonsterActiveEntity> {
public:
    std::set<MonsterActiveCondition> has;
    bool DoActive(MonsterActiveCondition condition) override {
        if (!has.count(condition)) return false;
        Note("active.DoActive." + std::string(engine::EnumName(condition)));
        return true;
    }
    bool HasActive(MonsterActiveCondition condition) const override { return has.count(condition) > 0; }
    bool TryActive(MonsterActiveCondition condition, Unit* /*param*/) override {
        Note("active.TryActive." + std::string(engine::EnumName(condition)));
        return true;
    }
};

class CombatBar : public Journaling<UI::HPBarController> {
public:
    void Activate() override { Note("bar.Activate"); }
    void DeActivate() override { Note("bar.DeActivate"); }
    void ShowHPBar(float ratio) override { shown.push_back(ratio); }
    void HideHpBar() override {}
    std::vector<float> shown;
};

class CombatLog : public Journaling<UI::HUDLogController> {
public:
    void Activate(Unit* unit) override { activatedFor = unit; }
    void DeActivate() override { Note("log.DeActivate"); }
    void ToggleLog(bool /*isOn*/) override {}
    Unit* activatedFor = nullptr;
};

class CombatPerks : public Journaling<UserSkillMan> {
public:
    void OnConditionChanged(const CondiKey& /*key*/, uint64_t /*val*/) override {}
    Buff::BuffBase* DoTrDamage(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    Buff::BuffBase* DoTrSlow(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    void PlayEtcSfx(UserSkillKind /*kind*/) override {}
    void DoReaper(Monster* /*monster*/) override { Note("perks.DoReaper"); }
};

class CombatStage : public Journaling<StageBase> {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
    void OnUnitDie(Unit* unit) override {
        died = unit;
        Note("stage.OnUnitDie");
    }
    Unit* died = nullptr;
};

// A buff that only is there, so that the combat rules' buffs can be read back without the kinds.
class MarkerBuff : public Buff::BuffBase {};

class CombatWorld : public ::testing::Test {
protected:
    CombatWorld() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        Rules().springWeights = {0, 20, 40, 60, 80};
        Rules().punchWeights = {0, 25, 40, 75};
        Rules().userSkillDmgPerMonsterGrades = {100, 70, 40};
        Rules().monsterHealBalanceForGrades = {100, 60, 30};
        for (size_t i = 0; i < kKinds; ++i) {
            const auto kind = static_cast<Buff::Kind>(i);
            saved_[i] = Buff::BuffBase::GetFactory(kind);
            Buff::BuffBase::UnregisterFactory(kind);
            Buff::BuffBase::RegisterKind<MarkerBuff>(kind);
        }
        engine::Object* stageObject = engine::Object::Create("StageMan");
        stageMan = stageObject->AddComponent<StageMan>();
        stage = stageObject->AddComponent<CombatStage>();
        stage->journal = &journal;
        stageMan->stage = stage;
        stageMan->mode = StageMode::Chapter;
        perks = engine::Object::Create("UserSkillMan")->AddComponent<CombatPerks>();
        perks->journal = &journal;
        user = engine::Object::Create("user")->AddComponent<Actor>();
    }
    ~CombatWorld() override {
        for (size_t i = 0; i < kKinds; ++i) {
            const auto kind = static_cast<Buff::Kind>(i);
            Buff::BuffBase::UnregisterFactory(kind);
            if (saved_[i]) Buff::BuffBase::RegisterFactory(kind, saved_[i]);
        }
    }

    // The loaded rules row, which each test sets to lists of its own.
    static Tables::Rules::Data& Rules() { return const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data); }

    // An activated monster of the design row id with full hit points.
    CombatMonster* MakeMonster(const std::string& id = "m101", float maxHp = 200.0f) {
        engine::Object* root = engine::Object::Create("Monster");
        engine::Object* drawing = engine::Object::Create("render", root);
        auto* monster = root->AddComponent<CombatMonster>();
        battle = root->AddComponent<BattleEntity>();
        battle->buffContainer = root->AddComponent<MonsterBuffContainer>();
        bar = Wire(root->AddComponent<CombatBar>());
        hudLog = Wire(root->AddComponent<CombatLog>());
        battle->hpBar = bar;
        battle->log = hudLog;
        ai = Wire(root->AddComponent<CombatAI>());
        actives = Wire(root->AddComponent<CombatActives>());
        render = Wire(drawing->AddComponent<CombatRender>());
        fx = Wire(drawing->AddComponent<CombatFx>());
        monster->battle = battle;
        monster->ai = ai;
        monster->render = render;
        monster->activeController = actives;
        monster->Init(id);
        monster->Activate();
        battle->stats = std::make_shared<MonsterStat>();
        Stat(STAT::MaxHp) = maxHp;
        Stat(STAT::Hp) = maxHp;
        Stat(STAT::Weight) = 1.0f;
        journal.clear();
        return monster;
    }
    float& Stat(STAT stat) { return (*battle->stats)[stat]; }

    template <class T>
    T* Wire(T* component) {
        component->journal = &journal;
        return component;
    }

    static constexpr size_t kKinds = engine::EnumNames<Buff::Kind>().size();

    Journal journal;  // outlives the harness: components torn down with it may still write
    engine::testing::Harness harness;
    StageMan* stageMan = nullptr;
    CombatStage* stage = nullptr;
    CombatPerks* perks = nullptr;
    Actor* user = nullptr;  // the giver of crowd control and buffs
    BattleEntity* battle = nullptr;
    CombatBar* bar = nullptr;
    CombatLog* hudLog = nullptr;
    CombatAI* ai = nullptr;
    CombatActives* actives = nullptr;
    CombatRender* render = nullptr;
    CombatFx* fx = nullptr;

private:
    std::array<Buff::BuffBase::Creator, kKinds> saved_;
};

}  // namespace combattest
