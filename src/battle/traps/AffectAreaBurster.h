// AffectAreaBurster: an area trap's box; a burst lists the colliders overlapping it at that moment
// and the trap picks the monsters it acts on.
#pragma once

#include <vector>

#include "battle/world/BattleLayers.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

class AffectAreaBurster : public engine::Component {
public:
    engine::LayerMask layerMask = BattleLayers::MonsterMask();  // the layers a burst tests
    engine::Ref<engine::BoxCollider> burstCol;  // the area (it may be disabled); set by the template
    std::vector<engine::Collider*> hits;        // reused by every burst; valid until the frame ends

    AffectAreaBurster() = default;
    // A copy (a template instantiated) takes the mask and the area, not the last hits.
    AffectAreaBurster(const AffectAreaBurster& other);

    // The colliders of layerMask overlapping burstCol, triggers included, in registration order:
    // the reused `hits` list when there is at least one, else null (also without an area).
    std::vector<engine::Collider*>* Burst();
};
