// BomberMan: the bomber perk's unit, standing in the treasure room and throwing bombs at the
// nearest monster on its floor. Made once from the template "BomberMan" under the room's holder.
#pragma once

#include <glm/vec3.hpp>

#include "battle/world/Unit.h"

class BomberMan : public Unit {
public:
    static constexpr const char* TEMPLATE = "BomberMan";

    // Summoned at pos (its holder's origin).
    virtual void Activate(glm::vec3 pos) = 0;
    // damage: user-skill damage of a bomb; range: its blast radius in units.
    virtual void Set(float damage, float range) = 0;

protected:
    BomberMan() { kind = Kind::skillUnit; }
    BomberMan(const BomberMan& other) = default;
};
