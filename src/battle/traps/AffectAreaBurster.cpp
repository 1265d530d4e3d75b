// AffectAreaBurster: the overlap test of an area trap's box.
#include "battle/traps/AffectAreaBurster.h"

#include "engine/physics/Physics.h"

// Finds what overlaps an area trap's box at one moment and returns it through a member list that
// each burst refills, so a result must be used before the next burst.
AffectAreaBurster::AffectAreaBurster(const AffectAreaBurster& other)
    : engine::Component(other), layerMask(other.layerMask), burstCol(other.burstCol) {}

std::vector<engine::Collider*>* AffectAreaBurster::Burst() {
    // Emptied before the area check, so a burst without an area leaves no earlier hits behind.
    hits.clear();
    const engine::BoxCollider* area = burstCol.Get();
    if (area == nullptr) return nullptr;
    hits = engine::Physics::OverlapColliderAll(*area, layerMask, true);
    return hits.empty() ? nullptr : &hits;
}
