// The steps the movement states share: reaching the monster's parts, playing an animation of the
// monster's animation row, charging the attack cool-down, the landing test and the end in Idle.
#pragma once

#include "battle/world/RenderEntity.h"
#include "data/tables/MonsterEnums.h"

class AIEntity;
class ControlEntity;
class FloorFinder;
class FlyController;
class JumpController;
class Monster;
class MonsterBodyController;
class Status;
namespace Controller {
class MovementController;
}

namespace Fsm {
// Every state plays animations by kind.
using Tables::MonsterAnimKind;
}  // namespace Fsm

namespace Fsm::steps {

// The monster's parts; null when the monster or the part is missing.
AIEntity* AI(const Monster* monster);
ControlEntity* Control(const Monster* monster);
MonsterBodyController* Body(const Monster* monster);
Controller::MovementController* Movement(const Monster* monster);
FlyController* Fly(const Monster* monster);
JumpController* Jump(const Monster* monster);
RenderEntity* Render(const Monster* monster);
Status* StatusOf(const Monster* monster);
// The stage's floor markers; null (logged) while the scene has none.
FloorFinder* Floors();

// Plays the animation of that kind from the monster's animation row, looped or once; complete
// runs at the end of each pass. A missing row or drawing is logged and nothing plays.
void Play(Monster* monster, Tables::MonsterAnimKind kind, bool isLoop, RenderEntity::Action complete = nullptr);
// The behaviour's cool-down charging.
void Charge(Monster* monster);
// The body has just become grounded in the last physics step.
bool Landed(const Monster* monster);
// Only while the monster is still activating: asks its machine for Idle (not forced) and, with
// look, turns it to the way of its current situation.
void EndInIdle(Monster* monster, bool look);

}  // namespace Fsm::steps
