// Monster: the attacking battle unit. Its behaviour, combat, movement, drawing, animation events
// and actives live in its components; the monster fans its lifecycle out to them in one fixed
// order and answers the unit queries.
#pragma once

#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Fsm/State.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/GD/IStateChangable.h"
#include "battle/world/Unit.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterAnim.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class ControlEntity;
class RenderEntity;
class MonsterAnimEventEntity;
class MonsterActiveEntity;
class MuzzleAimer;

class Monster : public Unit,
                public GD::IDamagable,
                public Velmora::PoolingSystem::IPooler,
                public GD::IStateChangable {
public:
    // The components, set in the template. A template may leave one out (a bare test monster):
    // the fan-out skips it.
    engine::Ref<AIEntity> ai;                           // behaviour and the state machine
    engine::Ref<RenderEntity> render;                   // skeleton drawing, hit flash, status effects
    engine::Ref<ControlEntity> control;                 // platformer character, movement, jump
    engine::Ref<BattleEntity> battle;                   // stats, status and buffs
    engine::Ref<MonsterAnimEventEntity> eventHandler;   // reacts to the skeleton's animation events
    engine::Ref<MonsterActiveEntity> activeController;  // the actives by trigger condition
    engine::Ref<MuzzleAimer> muzzleAimer;               // optional: turns a head part to the target

    Monster() { kind = Kind::monster; }
    Monster(const Monster& other);

    // The anchor above the monster that carried treasure and HUD items follow; null when unset.
    virtual engine::Transform* headUpDisplayHolder() const;
    void SetHeadUpDisplayHolder(engine::Object* anchor) { headUpDisplayHolder_ = anchor; }
    // The muzzle point of ranged attacks and fired actives: the template's, else the child
    // "fireBone" found when the object is created; null when neither exists.
    engine::Transform* fireTrf() const;
    void SetFireTrf(engine::Object* muzzle) { fireTrf_ = muzzle; }

    // Finds "body", "head", "headup", and "fireBone" when no muzzle point is set.
    void OnCreate() override;

    // Stores the id, then initialises control, ai, battle, render, activeController and
    // eventHandler, in this order. Runs once, when the pooled instance is made.
    void Init(const std::string& unitId) override;
    // The same six in the same order.
    virtual void Activate();
    virtual void DeActivate();
    // The same six, then the unit's own; runs when the monster's object is destroyed.
    void Fin() override;
    void OnDestroy() override { Fin(); }
    // The unit's own step; then, only while the stage plays, movement, behaviour, combat (the
    // buffs) and the actives' timers.
    void Process() override;
    // DeActivate, then back into the "Monster" pool.
    void Recycle() override;

    // The object is active in the hierarchy, this component is enabled and the monster is alive.
    bool IsActivating() const override;
    bool IsTargetable() const override;
    bool IsFacingRight() const override;
    // The locate of the monster's design row (land when the row is missing).
    LocateType GetLocate() const override;
    bool IsFlying() const { return GetLocate() == LocateType::sky; }
    // Those of the units whose locate is the given one, in their order.
    static std::vector<Monster*> GetLocate(const std::vector<Monster*>& units, LocateType type);

    // Only while activating: a transition of the behaviour's state machine (a request for the
    // current state is ignored unless forced); otherwise nothing happens.
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool forceRestart) override;
    // Shows or hides the battle entity's debug text.
    void ToggleLog(bool isOn) override;
    // Hands the hit to the battle entity: true when the monster died of it or was not activating.
    bool TakeDamage(GD::DamagableData data) override;
    // The current attack stat; 0 while the monster has no stats.
    virtual float GetDamage() const;
    // Fires the active of condition Die when the monster has one and it is ready.
    virtual void OnDie();

    // Shortcut to the battle entity's flags; null while the monster has none.
    Status* status() const {
        BattleEntity* entity = battle.Get();
        return entity != nullptr ? &entity->status : nullptr;
    }
    bool HasTreasure() const;

    // The design row of id, and the animation row it names; null (logged) when missing.
    const Tables::Monster::Data* tbl() const;
    const Tables::MonsterAnim::Data* tblAnim() const;

private:
    engine::Ref<engine::Object> headUpDisplayHolder_;
    engine::Ref<engine::Object> fireTrf_;
};
