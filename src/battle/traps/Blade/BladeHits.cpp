// BladeHits: the shared hit record, checks, effects and template parts of the blade traps.
#include "battle/traps/Blade/BladeHits.h"

#include <utility>

#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace BladeHits {

// Gives the blade traps common target tests, hit records, effects, animation names and template
// building. The functions keep no state: they read the trap handed to them and treat a missing
// sensor, row or body as a normal case. Template works in two stages, wrapping the common layout's
// builder in one that runs later on the root being built.
GD::DamagableData MeleeHit(const Trap& trap, GD::FxType fxType) {
    return TrapKit::MeleeHit(trap.data.damage(), trap.Owner(), fxType);
}

bool IsHittable(const Trap& trap, const Monster* monster) {
    if (monster == nullptr || !monster->IsActivating()) return false;
    const TargetChecker* sensor = trap.targetChecker.Get();
    // A missing sensor lets the monster pass here, while HasTarget answers false without one:
    // there is no filter to fail, but also no list to find anybody in.
    return sensor == nullptr || sensor->FilteringCondition(monster);
}

bool HasTarget(const Trap& trap) {
    const TargetChecker* sensor = trap.targetChecker.Get();
    if (sensor == nullptr) return false;
    for (const engine::Ref<Monster>& target : sensor->targets) {
        const Monster* monster = target.Get();
        if (monster != nullptr && monster->IsActivating()) return true;
    }
    return false;
}

bool IsStageOver(bool halted) {
    return halted || TrapKit::IsStageEnded();
}

void PlayFx(const std::string& fxId, glm::vec3 pos, float scale) {
    TrapKit::PlayFx(fxId, pos, scale);
}

std::string Anim(const Trap& trap, std::string Tables::TrapAnimData::*name) {
    const Tables::TrapAnim::Data* row = trap.data.tblAnim();
    // The caller picks the column through the member pointer: &Tables::TrapAnimData::stun reads
    // the row's stun name.
    return row != nullptr ? row->*name : std::string();
}

glm::vec3 BodyPosition(const Trap& trap) {
    const engine::Transform* body = trap.body();
    return body != nullptr ? body->Position() : trap.position();
}

glm::vec3 BodyPosition(const Monster& monster) {
    const engine::Transform* body = monster.body();
    return body != nullptr ? body->Position() : monster.position();
}

TemplateRegistry::Entry Template(const std::string& name, TrapFactory::KindBuilder addKind, glm::vec2 zone,
                                 bool withStrikeBox, bool hangs) {
    TemplateRegistry::Entry entry = TrapFactory::Template(name, std::move(addKind));
    // The old builder is moved into the new closure before the assignment replaces it, so layout
    // is the common builder and not this lambda itself.
    entry.builder = [layout = std::move(entry.builder), zone, withStrikeBox, hangs](engine::Object& root) {
        // The common layout has to run first, because the trap and sensor looked up below are its
        // work.
        layout(root);
        Trap* trap = root.GetComponent<Trap>();
        if (trap == nullptr) return;
        // A hanging kind returns before the strike box, so withStrikeBox has no effect on it, and
        // zone.y is not read.
        if (hangs) {
            if (TargetChecker* sensor = trap->targetChecker.Get())
                sensor->Owner()->AddComponent<engine::BoxCollider>(TrapFactory::HangingZoneSize(zone.x),
                                                                   TrapFactory::HangingZoneOffset(), true);
            TrapFactory::HangAnchors(root);
            return;
        }
        // Half the height lifts the box's centre so that it stands on the foot: a height of 0.8
        // gives a centre at 0.4 and a box from 0 to 0.8.
        const glm::vec2 standing(0.0f, zone.y * 0.5f);
        if (TargetChecker* sensor = trap->targetChecker.Get())
            sensor->Owner()->AddComponent<engine::BoxCollider>(zone, standing, true);
        if (withStrikeBox) {
            engine::Object* strike = engine::Object::Create("strike", &root);
            auto* box = strike->AddComponent<engine::BoxCollider>(zone, standing, true);
            box->SetEnabled(false);
            auto* burster = strike->AddComponent<AffectAreaBurster>();
            burster->burstCol = box;
            trap->affectAreaBurster = burster;
        }
    };
    return entry;
}

}  // namespace BladeHits
