// OakBomb: the barrel's one-frame circular blast.
#include "battle/traps/Cannon/OakBomb.h"

#include "battle/world/GD/DamagableData.h"
#include "battle/world/GD/IDamagable.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "foundation/LogEx.h"

OakBomb* OakBomb::Build(engine::Object& root, float radius, engine::LayerMask layers) {
    auto* bomb = root.AddComponent<OakBomb>();
    auto* circle = root.AddComponent<engine::CircleCollider>(radius, glm::vec2(0.0f), true);
    circle->SetEnabled(false);
    bomb->col2D = circle;
    bomb->layermask = layers;
    return bomb;
}

// The filter is rebuilt from layermask at every placing and must be ready before Burst reads it.
// The copy constructor leaves _filter at its defaults, so a bomb copied from the template depends
// on this step.
void OakBomb::Activate(glm::vec3 pos) {
    Skill::Activate(pos);
    _filter.useTriggers = true;
    _filter.layerMask = layermask;
    Burst();
}

void OakBomb::Burst() {
    if (engine::CircleCollider* area = col2D.Get()) {
        hits = engine::Physics::OverlapColliderAll(*area, _filter.layerMask, _filter.useTriggers);
        // One by one, asking each object afresh: a hit may kill, recycle or destroy later units.
        for (engine::Collider* collider : hits) {
            engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
            if (object == nullptr || object->IsDestroyed()) continue;
            auto* receiver = object->GetComponent<GD::IDamagable>();
            if (receiver == nullptr) continue;
            // Each record carries the full damage, neither shared out nor reduced by distance:
            // with damage 40, three colliders inside give three records of 40.
            receiver->TakeDamage(GD::DamagableData::New(data.damage, Owner(), GD::FxType::none,
                                                        GD::DmgType::normal, GD::RangeType::melee, {}));
        }
        hits.clear();
    } else {
        LogEx::E(Log::Battle, "OakBomb {0}: the template has no blast circle", data.id);
    }
    // Reached on both branches, so a bomb without a circle logs the error and still goes back to
    // the pool.
    Recycle();
}
