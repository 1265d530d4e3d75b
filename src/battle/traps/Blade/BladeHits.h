// BladeHits: what the close-range blade and spike traps share: their melee damage record, the
// test of a monster still fit to be hit, the end of their calls once the battle is over, their
// effects and animation names, and the parts their templates add (sensing zone, strike box).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/TemplateRegistry.h"
#include "battle/traps/TrapFactory.h"
#include "battle/world/GD/DamagableData.h"
#include "data/tables/TrapAnim.h"

class Trap;
class Monster;

namespace BladeHits {

// A hit of the trap: its damage, the trap as attacker, a melee hit of the given look, no effect.
GD::DamagableData MeleeHit(const Trap& trap, GD::FxType fxType);
// The monster is there, activating, and passes the trap's target filter (a trap without a
// sensor has no filter to pass).
bool IsHittable(const Trap& trap, const Monster* monster);
// Some monster of the trap's sensor is activating.
bool HasTarget(const Trap& trap);
// The battle is over for the trap: it entered its die state since it was activated (halted), or
// the stage being played has ended. Its animation ends, hit events and per-frame work then do
// nothing, so nothing revives or hits after the stars are counted.
bool IsStageOver(bool halted);
// The effect by Fx id at a world position, its size times scale; nothing for an empty id.
void PlayFx(const std::string& fxId, glm::vec3 pos, float scale);
// A name of the trap's animation row (e.g. &Tables::TrapAnimData::attack); empty without a row.
std::string Anim(const Trap& trap, std::string Tables::TrapAnimData::*name);
// The world position of the unit's body anchor, else of the unit.
glm::vec3 BodyPosition(const Trap& trap);
glm::vec3 BodyPosition(const Monster& monster);

// A trap template with a sensing zone: a trigger box of `zone` (width, height in units) standing
// on the trap's foot, on the sensor. withStrikeBox also gives the trap an area burster over a
// box of the same size (a disabled collider: an area to test, not a zone). A kind that `hangs`
// from its tile's ceiling holder has its zone reach from the holder down to the floor it serves
// instead (the zone's height is then the hanging height) and its anchors under the holder.
TemplateRegistry::Entry Template(const std::string& name, TrapFactory::KindBuilder addKind, glm::vec2 zone,
                                 bool withStrikeBox, bool hangs = false);

}  // namespace BladeHits
