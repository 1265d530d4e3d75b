// Trap: the base of every trap the player builds on a tile: a battle unit of kind trap with its
// value record, its companion components and the lifecycle the battle rules drive (init once,
// activate on a tile, process, merge, take damage, wear out, sell, recycle).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/TrapData.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/Unit.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class TrapHudEntity;
class TrapRenderEntity;
class TrapActionCounter;
class TargetChecker;
class BuffContainer;
class AffectAreaBurster;
class TrapDecoController;
class TrapAudioController;

class Trap : public Unit, public GD::IDamagable, public Velmora::PoolingSystem::IPooler {
public:
    // The pool every trap returns to.
    static constexpr const char* kPoolKey = "Trap";
    // Played on every merge, also on one that leaves the level at 3.
    static constexpr const char* kMergeSfx = "20140";

    TrapData data;
    // Companions, set on the template or found when the object is created; each may be missing in
    // a bare trap (the calls to it are skipped).
    engine::Ref<TrapHudEntity> hud;
    engine::Ref<TrapAI::TrapAIEntity> ai;
    engine::Ref<TrapRenderEntity> render;
    engine::Ref<TrapActionCounter> action;
    engine::Ref<TargetChecker> targetChecker;
    engine::Ref<BuffContainer> buffContainer;
    engine::Ref<AffectAreaBurster> affectAreaBurster;
    engine::Ref<TrapDecoController> decoController;
    engine::Ref<TrapAudioController> trapAudioController;
    bool isFacingRight = true;
    // Run once by Recycle, then cleared (e.g. the merge shots circling the trap leave with it).
    engine::Event<> onRecycle;
    bool isRecycled = false;

    Trap() { kind = Kind::trap; }
    // A copy (a template instance) keeps the companions, pointed at the copy's own components.
    Trap(const Trap& other);

    // The unit's child transforms, then every companion not yet set: render, AI and action
    // counter on the trap's object, the others in its children.
    void OnCreate() override;
    void OnDestroy() override;

    // Active and enabled, with Hp above 0.
    bool IsActivating() const override;
    bool IsFacingRight() const override { return isFacingRight; }
    // Once per pooled object: stores the id, binds the companions and registers the AI states.
    void Init(const std::string& unitId) override;
    bool IsTargetable() const override { return IsActivating(); }
    void Fin() override;
    // The current AI state's process action, then the buffs.
    void Process() override;
    void ToggleLog(bool isOn) override;

    // Places the trap at pos with a copy of the record (the stats stay shared) and resets its HUD,
    // buffs, facing and target filter. Kinds extend it: fill the counter, force idle, sense.
    virtual void Activate(const TrapData& trapData, glm::vec3 pos);
    virtual void DeActivate();
    // Registers the AI states once (nothing when already set). The base registers idle, stun and
    // die without actions.
    virtual void SetAIState();
    // Raises the merge level by one up to 3 (a merge at 3 still runs the rest), recomputes the
    // stats, heals, changes the skin, pops the level and plays the merge sound.
    virtual void Merge();
    // At most once per activation: DeActivate, onRecycle, off the stage, back to the pool.
    void Recycle() override;
    // Ignored (false) while not activating or for damage not above 0; true when it destroyed the
    // trap.
    bool TakeDamage(GD::DamagableData affect) override;
    // Spends one use; true when the trap is now worn out.
    virtual bool WornOut();
    // Destroys a trap that is alive and worn out; true when it did.
    virtual bool CheckRecycle();
    // Turns the trap to the other side (rotation 180 degrees about the vertical axis).
    virtual void Flip();
    // The hit of the trap's attack animation; empty in the base.
    virtual void attack_hit_01() {}
    // Faces left on even floors (the ground 0 and the second basement 2).
    virtual void CheckFacingWithFloor(int32_t trapFloor);
    // Shows or hides the merge arrow (while a card of its kind is dragged).
    virtual void ToggleMergeArrow(bool isOn);
    // An animation event sent to the trap by name; kinds with more handlers override it and call
    // the base. False when no handler has that name.
    virtual bool ReceiveMessage(std::string_view eventName);

    // Hp and Ap to their maximum, HP bar full, charge bar updated.
    void Recovery();
    // Destroy effect and sound, then Recycle.
    void Destory();
    void ToggleSellHUD(bool isOn);
    // The merge-level pop at the HUD's popMergePivot.
    virtual void ShowMergeLvPop();
    // The charge bar at Ap of MaxAp.
    void RefreshApBar();

protected:
    // Through the audio controller when there is one; an empty id plays nothing.
    void PlaySfx(const std::string& soundId);
    // The effect at the trap's body in the stage's effect holder.
    void PlayFxAtBody(const std::string& fxId);
    // Back into the "Trap" pool; doubles that live outside a pool override it.
    virtual void ReturnToPool();
};
