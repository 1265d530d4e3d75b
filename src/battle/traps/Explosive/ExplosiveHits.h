// ExplosiveHits: what the two mines share: the test of a monster waiting in the arming zone and the
// walk over the monsters their burst area holds.
#pragma once

#include <functional>

class Trap;
class Monster;

namespace ExplosiveHits {

// Some monster of the trap's sensor (the filtered monsters inside its zone) is activating.
bool HasTarget(const Trap& trap);
// Calls the action for the monster of each collider overlapping the trap's burst area at this
// moment, in the physics' order (a monster with two colliders there comes twice). Colliders with
// no monster, and objects destroyed by an earlier hit, are skipped. Nothing without an area.
void ForEachMonster(Trap& trap, const std::function<void(Monster&)>& action);

}  // namespace ExplosiveHits
