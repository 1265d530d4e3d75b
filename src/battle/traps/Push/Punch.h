// Punch: the punch machine's fist: a box in front of the machine that, on the punch, hurts and
// knocks back every ground monster overlapping it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

class PunchMachine;
namespace engine {
class Collider;
}  // namespace engine

class Punch : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> col2D;  // the punch's box (an area to test, set by the template)
    engine::LayerMask layermask;             // the layers a punch reaches
    std::vector<engine::Collider*> hits;     // reused by every punch; valid within it
    engine::Ref<PunchMachine> machine;       // set by the template

    Punch() = default;
    // A copy (a template instance) takes the box, the mask and the machine, not the last hits.
    Punch(const Punch& other)
        : engine::Component(other), col2D(other.col2D), layermask(other.layermask), machine(other.machine) {}

    // Every non-trigger collider of layermask overlapping the box that carries a monster not in
    // the sky: the machine's damage (from the fist's object) with the row's action effect at its
    // body, a knockback for the row's first option in seconds at the machine's Knockback stat
    // (towards isRight), and the row's hit sound.
    void PunchShot(bool isRight);
};
