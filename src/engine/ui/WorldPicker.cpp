// World picking through the physics queries.
#include "engine/ui/WorldPicker.h"

#include <climits>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

namespace engine {

Object* PhysicsWorldPicker::Pick(glm::vec2 worldPoint, uint32_t layerMask) {
    Object* best = nullptr;
    std::pair<int, int> bestKey{INT_MIN, INT_MIN};
    for (Collider* collider : Physics::OverlapPointAll(worldPoint, LayerMask(layerMask), true)) {
        Object* object = collider ? collider->Owner() : nullptr;
        if (!object) continue;
        // Objects without a renderer can still be picked, but this very low key lets those that
        // draw win over them.
        std::pair<int, int> key{INT_MIN + 1, INT_MIN + 1};
        if (const Renderer* renderer = object->GetComponentInChildren<Renderer>()) {
            key = {renderer->SortingLayerIndex(), renderer->SortingOrder()};
        }
        // Pairs compare the sorting layer first, then the order: (2, 0) beats (1, 50). The strict
        // comparison keeps the earlier object on a tie.
        if (!best || key > bestKey) {
            best = object;
            bestKey = key;
        }
    }
    return best;
}

}  // namespace engine
