// IceBomber: the ice bomb's blast: everything overlapping its circle is hurt, frozen and given a
// freeze buff, with no resistance or immunity asked.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/LayerMask.h"

class IceBomb;

class IceBomber : public engine::Component {
public:
    engine::LayerMask layerMask = engine::LayerMask::Of(0);  // the monsters' layer
    engine::Ref<engine::CircleCollider> col2D;              // the blast circle (a disabled trigger); set by the template
    std::vector<engine::Collider*> hitUnits;                // reused by every burst; valid until the frame ends

    IceBomber() = default;
    // A copy (a template instance) takes the mask, the circle and the bomb, not the last hits.
    IceBomber(const IceBomber& other)
        : engine::Component(other), layerMask(other.layerMask), col2D(other.col2D), _iceBomb(other._iceBomb) {}

    IceBomb* iceBomb() const { return _iceBomb.Get(); }
    // Binds the bomb and sizes the circle (radius in units). The template binds both.
    void Init(IceBomb* iceBomb, float range);

    // Each collider of layerMask overlapping the circle, trigger colliders left out: its unit takes
    // `damage` from the bomb's object (an ice hit), is forced into Frozen for `frozenDuration`
    // seconds and gets a Freeze buff of that time. Nothing without a circle (logged).
    void Burst(float damage, float frozenDuration);

private:
    engine::Ref<IceBomb> _iceBomb;
};
