// AIEntity: a monster's behaviour component, owner of its state machine. It steps the machine,
// decides in Idle and Move whether to take off, attack a trap, go for treasure or walk on, turns at
// walls, keeps the attack cool-down and the carried treasure, and carries out the attacks at the
// attack animation's hit event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/world/Fsm/FSM.h"
#include "battle/world/Fsm/State.h"
#include "battle/world/MonEntityBase.h"
#include "engine/core/Ref.h"

class Bullet;
class Treasure;
class Trap;
class Unit;
namespace engine {
class Transform;
}

// The attack cool-down: an attack is ready once curDelay reaches delay.
struct AIActionData {
    float curDelay = 0.0f;
    float delay = 0.0f;

    bool isReady() const { return curDelay >= delay; }
    void Activate(float d) {
        curDelay = d;
        delay = d;
    }
    // Adds this frame's game-speed time times speed (attacks per second).
    void Charging(float speed);
    void Clear() { curDelay = 0.0f; }
    void DeActivate() {}
};

// The treasure references of the behaviour.
struct AIRefData {
    engine::Ref<engine::Component> treasure;  // the carried Treasure, or null
};

// The skill payload a skill bullet carries to its target.
struct BulletSkillData {
    float damage = 0.0f;    // hit points
    float duration = 0.0f;  // seconds of game time
};

class AIEntity : public MonEntityBase {
public:
    // Which way the monster walks: out of the dungeon, or down to the treasure.
    enum class SearchWay : int32_t { WayBack = 0, FindTr = 1 };

    // The monster's state machine, made by Init; null before it.
    std::unique_ptr<Fsm::FSM> fsm;
    bool everBeenTreasureRoom = false;  // set in the treasure room, cleared at the entrance and at activation
    float flyHeight = 1.0f;             // a flyer's cruising height above its floor, in units
    AIActionData action;                // the attack cool-down
    AIRefData aiData;

    AIEntity() = default;
    AIEntity(const AIEntity& other) : MonEntityBase(other), flyHeight(other.flyHeight) {}

    // Stores the monster and makes its state machine (start state None) with one object per state.
    void Init(Monster* owner) override;
    // Idle, no treasure, the attack ready at once, a new flying height, no target.
    void Activate() override;
    // The current state's step, then the timed and situational actives while in Idle or Move.
    void Process() override;

    // Rules.treasureWeight while the monster carries a treasure, else 0.
    virtual int32_t GetTreasureWeight() const;
    // The treasure the monster carries, or null.
    virtual Treasure* GetCarriedTreasure() const;
    bool HasTreasure() const { return GetCarriedTreasure() != nullptr; }
    // Takes a treasure to carry: Idle (unless jumping, digging, disappearing or riding), new stats,
    // and the turn to the way out.
    virtual void GetTreasure(Treasure* treasure);
    // The carrier left the map: the treasure it holds goes back to its pool as stolen.
    virtual void StolenTreasure();
    // Turns the monster to the way direction of its current situation.
    virtual void LookAtDirForCurState();
    // Whether the monster's state machine is in the state; false before the machine is made.
    virtual bool IsCurrentState(Fsm::State state) const {
        return fsm != nullptr && fsm->IsCurrentState(state);
    }

    // The decisions the Idle and Move states make in each of their steps.
    virtual void OnFsmIdle();
    virtual void OnFsmMove();
    virtual void OnFsmAttack() {}
    virtual void OnFsmDie() {}
    // Charges the attack cool-down by this frame's game time at the monster's attack speed.
    virtual void ChargingActionDelay();
    // Shows or hides the carried treasure, if any.
    virtual void ToggleTreasure(bool isActivate);
    // Forgets the carried treasure once its owner dropped it (the carrier died); new stats.
    virtual void DropTreasure();

    SearchWay wayKind() const;
    // +1 right, -1 left: out of the dungeon, down into it, and the one for the current situation.
    static int32_t GetWayOutDir(int32_t floor);
    static int32_t GetDownWayDir(int32_t floor);
    int32_t GetDirForCurState() const;

    Trap* GetTarget() const;
    bool IsFlying() const;
    bool IsDying() const { return IsCurrentState(Fsm::State::Die); }

    // Requests Attack on the target and restarts the cool-down.
    void DoAttack(Trap* target);
    // The attack animation's hit event: a melee hit, a bullet, a bullet with skill data. A shot
    // takes the template bulletId from the "Bullet" pool under the stage's bullet holder and flies
    // from the muzzle fireTrf at the target with the monster's STAT_Atk; nothing while the target is
    // gone or no longer activating.
    void OnAttackMelee();
    void OnAttackFire(engine::Transform* fireTrf, const std::string& bulletId);
    void OnAttackSkillFire(engine::Transform* fireTrf, const std::string& bulletId,
                           const BulletSkillData& data);

    // The decision steps; true when the check acted (or, for the flight, when it failed).
    bool CheckFlight();
    bool CheckAttackRoutine();
    bool CheckAttackableTargetInAtkRange();
    bool CheckTreasureInLand();
    bool CheckTreasureRoonInLand();
    void CheckHitWall();

protected:
    // Gives the machine (made when missing, with no current state) one object per state, each
    // initialised for the owning monster.
    void _BindFsmState() {
        if (fsm == nullptr) fsm = std::make_unique<Fsm::FSM>(Fsm::State::None, Owner());
        fsm->BindStates(monster());
    }

private:
    // The attack roll against STAT_AtkRatio, in whole percent; a seam for tests.
    virtual int32_t RollPercent() const;
    bool FlyerChecks();
    void ClearAimerTarget();
    // Takes, sets up and launches one shot at the current target; the bullet, or null when none flew.
    Bullet* Fire(engine::Transform* fireTrf, const std::string& bulletId, const BulletSkillData* skill);

    std::vector<Unit*> _targets;             // reused by the target search
    engine::Ref<engine::Component> _target;  // the current Trap target
};
