// IceBomber: the circle overlap of the ice bomb and what it does to each unit found.
#include "battle/traps/Explosive/IceBomber.h"

#include <memory>

#include "battle/traps/Explosive/IceBomb.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/Buff/Data.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/GD/IBuffable.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/GD/IStateChangable.h"
#include "battle/world/Monster.h"
#include "battle/world/Unit.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "foundation/LogEx.h"

namespace {

// A buff container on the object, else the monster's own container.
GD::IBuffable* BuffableOf(engine::Object& object) {
    // The object's own component wins. Otherwise the way leads through the monster to its battle
    // entity, and a null link on it ends in null, which costs the object only the buff, not the
    // damage or the freeze.
    if (auto* buffable = object.GetComponent<GD::IBuffable>()) return buffable;
    const Monster* monster = object.GetComponent<Monster>();
    BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
    return battle != nullptr ? battle->buffCon() : nullptr;
}

}  // namespace

void IceBomber::Init(IceBomb* iceBomb, float range) {
    _iceBomb = iceBomb;
    if (engine::CircleCollider* circle = col2D.Get()) circle->SetRadius(range);
}

void IceBomber::Burst(float damage, float frozenDuration) {
    const engine::CircleCollider* circle = col2D.Get();
    if (circle == nullptr) {
        LogEx::E(Log::Battle, "IceBomber {0}: the template has no blast circle", Owner()->Name());
        return;
    }
    // The list is refilled by each burst and holds raw pointers, so the loop below walks a copy of
    // it instead.
    hitUnits = engine::Physics::OverlapColliderAll(*circle, layerMask, false);
    // Held by Ref: a hit may kill and recycle or destroy the units after it.
    std::vector<engine::Ref<engine::Collider>> found(hitUnits.begin(), hitUnits.end());
    // The bomb may be gone or never bound; the damage is then credited to the bomber's own object,
    // and the buff gets a null user.
    IceBomb* bomb = _iceBomb.Get();
    for (const engine::Ref<engine::Collider>& entry : found) {
        engine::Collider* collider = entry.Get();
        engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
        if (object == nullptr || object->IsDestroyed()) continue;
        // Damage, state and buff are looked up separately, so an object that lacks one of these
        // interfaces still receives the others. Nothing filters duplicates: an object with two
        // colliders in the circle goes through all three steps twice.
        if (auto* damagable = object->GetComponent<GD::IDamagable>()) {
            damagable->TakeDamage(GD::DamagableData::New(damage, bomb != nullptr ? bomb->Owner() : Owner(),
                                                         GD::FxType::ice, GD::DmgType::normal,
                                                         GD::RangeType::melee, {}));
        }
        if (auto* changable = object->GetComponent<GD::IStateChangable>()) {
            // A new data object for each hit, so no two frozen units share one duration.
            auto frozen = std::make_shared<Fsm::FrozenData>();
            frozen->duration = frozenDuration;
            changable->ChangeState(Fsm::State::Frozen, frozen, true);
        }
        if (GD::IBuffable* buffable = BuffableOf(*object)) {
            Buff::Data buff;
            buff.kind = Buff::Kind::Freeze;
            buff.bufTags = Buff::BuffTag::Timeout;
            buff.user = bomb;
            Actor* unit = object->GetComponent<Unit>();
            // A Unit component is preferred as the target; an object without one falls back to
            // whatever Actor it carries.
            buff.target = unit != nullptr ? unit : object->GetComponent<Actor>();
            // Power and tick stay zero: the buff carries a duration and no strength or interval of
            // its own.
            buff.power = 0.0f;
            buff.duration = frozenDuration;
            buff.tick = 0.0f;
            buffable->TakeBuff(buff);
        }
    }
    // Emptied so that no raw collider pointers from this blast stay behind in the component.
    hitUnits.clear();
}
