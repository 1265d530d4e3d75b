// AreaKit: the few steps the area traps share: their animations by state, the hit record they hand
// to every monster of their zone, and the places their effects and skills are put.
#pragma once

#include <initializer_list>
#include <memory>

#include "battle/traps/TrapAI/State.h"
#include "battle/traps/TrapAI/StateMachine.h"
#include "battle/world/GD/DamagableData.h"

class Trap;
class Monster;
class BuffContainer;
namespace engine {
class Object;
}

namespace AreaKit {

// Plays the trap's animation of that state (the name its animation row gives, else the state's
// own word), looped or once.
void PlayStateAnim(Trap& trap, TrapAI::State state, bool isLoop);
// A zone hit: the damage from the trap's object, melee, normal damage, no extra effect.
GD::DamagableData ZoneHit(const Trap& trap, float damage, GD::FxType fxType = GD::FxType::none);
// The monster's buff container; null for a monster that takes no buffs.
BuffContainer* BuffsOf(const Monster* monster);
// Registers the machines once (nothing when the trap's AI already holds states).
void RegisterStates(Trap& trap, std::initializer_list<std::shared_ptr<TrapAI::StateMachine>> machines);
// The stage's effect holder; null outside a stage.
engine::Object* EffectHolder();

}  // namespace AreaKit
