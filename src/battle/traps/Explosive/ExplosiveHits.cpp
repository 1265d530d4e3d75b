// ExplosiveHits: the arming test and the burst walk of the mines.
#include "battle/traps/Explosive/ExplosiveHits.h"

#include <vector>

#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/Trap.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace ExplosiveHits {

bool HasTarget(const Trap& trap) {
    const TargetChecker* sensor = trap.targetChecker.Get();
    if (sensor == nullptr) return false;
    for (const engine::Ref<Monster>& target : sensor->targets) {
        const Monster* monster = target.Get();
        if (monster != nullptr && monster->IsActivating()) return true;
    }
    return false;
}

void ForEachMonster(Trap& trap, const std::function<void(Monster&)>& action) {
    AffectAreaBurster* area = trap.affectAreaBurster.Get();
    const std::vector<engine::Collider*>* hits = area != nullptr ? area->Burst() : nullptr;
    if (hits == nullptr) return;
    // A hit may kill a monster and so set off other bursts that reuse the area's list.
    std::vector<engine::Ref<engine::Collider>> colliders(hits->begin(), hits->end());
    for (const engine::Ref<engine::Collider>& entry : colliders) {
        engine::Collider* collider = entry.Get();
        engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
        if (object == nullptr || object->IsDestroyed()) continue;
        if (Monster* monster = object->GetComponent<Monster>()) action(*monster);
    }
}

}  // namespace ExplosiveHits
