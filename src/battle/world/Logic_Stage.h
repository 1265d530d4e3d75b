// Logic_Stage: the battle rules shared by every battle mode: which hand card and which trap the
// player has touched, spawning monsters, and removing and selling traps. Found or created on first
// use and kept across scenes; each battle scene points it at its stage.
#pragma once

#include <string>
#include <string_view>

#include "battle/traps/Trap.h"
#include "battle/world/StageBase.h"
#include "data/tables/CardEnums.h"
#include "engine/core/Ref.h"
#include "foundation/SingletonMono.h"

class Monster;
namespace engine {
class Transform;
}

class Logic_Stage : public SingletonMono<Logic_Stage> {
public:
    engine::Ref<Trap> curTrap;  // the trap whose sell controls are open, or none

    StageBase* stage() const { return stage_.Get(); }
    void Init(StageBase* stage) { stage_ = stage; }

    // Spawning (every mode). waveId is the wave row of a chapter wave, empty for PVP summons.
    // Null when the monster row or its template is missing (logged).
    Monster* SpawnMonster(std::string_view monsterId, const std::string& waveId);
    // Puts the transform at the spawn point of the locate kind; `both` leaves it where it is.
    void SetMonsterPos(LocateType locate, engine::Transform* unit);

    // Traps. Takes the trap off its tile's socket, off the selection and off the stage's units.
    void RemoveTrap(Trap* trap);
    // A tap on a trap: plays the selected card on its tile, or opens its sell controls.
    void TouchTrap(Trap* trap);
    // Sells an activating trap: the refund goes to the mana pool and the trap is destroyed.
    void SellTrap(Trap* trap);

private:
    engine::Ref<StageBase> stage_;
};
