// Trap: the base of every trap the player builds on a tile: a battle unit of kind trap with its
// value record. The stage, the tiles and the card rules reach traps through this class.
#pragma once

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/TrapData.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/Unit.h"
#include "engine/core/Ref.h"
#include "foundation/LogEx.h"

class Trap : public Unit, public GD::IDamagable, public Velmora::PoolingSystem::IPooler {
public:
    TrapData data;
    engine::Ref<TrapAI::TrapAIEntity> ai;

    // Raises the merge level by one up to 3, recomputes the stats, refills the hit points and
    // plays the merge feedback.
    virtual void Merge() = 0;
    // Shows or hides the trap's merge arrow (while a card of its kind is dragged).
    virtual void ToggleMergeArrow(bool isOn) = 0;
    // A hit: ignored (false) while not activating or for damage not above 0; true when it used up
    // the hit points. Until the trap kinds keep hit points every hit is ignored.
    bool TakeDamage(GD::DamagableData /*data*/) override {
        static bool logged = false;  // once per run: monsters hit traps many times a second
        if (!logged) {
            logged = true;
            LogEx::W(Log::Battle, "Trap {0}: trap hit points are not there yet, the hit is ignored", id);
        }
        return false;
    }

protected:
    Trap() { kind = Kind::trap; }
    Trap(const Trap& other)
        : Unit(other), GD::IDamagable(other), Velmora::PoolingSystem::IPooler(other), data(other.data) {}
};
