// Buff::Data: the value record a giver hands to a unit's buff container, copied by value.
#pragma once

#include <string>

#include "battle/world/Buff/Kind.h"
#include "engine/core/Ref.h"
#include "foundation/Actor.h"

namespace Buff {

struct Data {
    Kind kind = Kind::Slow;
    BuffTag bufTags = BuffTag::None;
    engine::Ref<Actor> user;    // who gave it (a trap, a bullet, a treasure, a monster), may be null
    engine::Ref<Actor> target;  // the unit that takes it
    float power = 0.0f;         // strength, meaning per kind
    float duration = 0.0f;      // seconds of game time left, counted down in place for Timeout buffs
    float tick = 0.0f;          // interval of damage buffs in seconds, meaning per kind
    std::string fxId;           // effect id, carried along
};

}  // namespace Buff
