// AIEntity: a monster's behaviour component, owner of its state machine. The stat block reads
// from it the extra weight of a carried treasure; the treasure room, the treasure and the stage
// hand it treasure and book a theft through it.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/world/Fsm/FSM.h"
#include "battle/world/Fsm/State.h"
#include "battle/world/MonEntityBase.h"

class Treasure;

class AIEntity : public MonEntityBase {
public:
    // The monster's state machine, made by the behaviour's Init; null before it.
    std::unique_ptr<Fsm::FSM> fsm;
    bool everBeenTreasureRoom = false;  // set in the treasure room, cleared at the entrance
    float flyHeight = 0.0f;             // a flyer's height above its floor's marker, in units

    // Rules.treasureWeight while the monster carries a treasure, else 0.
    virtual int32_t GetTreasureWeight() const = 0;
    // The treasure the monster carries, or null.
    virtual Treasure* GetCarriedTreasure() const = 0;
    bool HasTreasure() const { return GetCarriedTreasure() != nullptr; }
    // Takes a treasure to carry.
    virtual void GetTreasure(Treasure* treasure) = 0;
    // The carrier left the map: the treasure it holds is stolen.
    virtual void StolenTreasure() = 0;
    // Turns the monster to the way direction of its current situation.
    virtual void LookAtDirForCurState() = 0;
    // Whether the monster's state machine is in the state; false before the machine is made.
    virtual bool IsCurrentState(Fsm::State state) const {
        return fsm != nullptr && fsm->IsCurrentState(state);
    }

    // The decisions the Idle and Move states make in each of their steps; the monster's behaviour
    // fills them in.
    virtual void OnFsmIdle() {}
    virtual void OnFsmMove() {}
    // Charges the attack cool-down by this frame's game time; run at the start of the steps of
    // the states that let it charge.
    virtual void ChargingActionDelay() {}
    // Shows or hides the carried treasure, if any.
    virtual void ToggleTreasure(bool /*isActivate*/) {}
    // Forgets the carried treasure once it has been dropped (the carrier died).
    virtual void DropTreasure() {}

protected:
    AIEntity() = default;
    AIEntity(const AIEntity& other) : MonEntityBase(other) {}

    // Gives the machine (made when missing, with no current state) one object per state, each
    // initialised for the owning monster.
    void _BindFsmState() {
        if (fsm == nullptr) fsm = std::make_unique<Fsm::FSM>(Fsm::State::None, Owner());
        fsm->BindStates(monster());
    }
};
