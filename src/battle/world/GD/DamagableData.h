// GD::DamagableData: the record every hit carries from its attacker to the target, with the hit
// effect, damage and range kinds it names.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/text/EnumNames.h"

namespace GD {

// The hit effect the target shows.
enum class FxType : int32_t { none = 0, normal = 1, shock = 2, burning = 3, ice = 4, death = 5, reaper = 6 };
DEEPVAULT_ENUM_NAMES(FxType, none, normal, shock, burning, ice, death, reaper)

// A userSkill hit is a percentage of the target's maximum hit points, not an amount.
enum class DmgType : int32_t { normal = 0, userSkill = 1 };
DEEPVAULT_ENUM_NAMES(DmgType, normal, userSkill)

enum class RangeType : int32_t { melee = 0, range = 1 };
DEEPVAULT_ENUM_NAMES(RangeType, melee, range)

// Copied by value: every receiver works on its own copy.
struct DamagableData {
    engine::Ref<engine::Object> attacker;  // the bullet, trap, skill unit or monster; may be gone
    float damage = 0.0f;                   // hit points, or percent of the maximum for userSkill
    FxType fxType = FxType::none;
    DmgType dmgType = DmgType::normal;
    RangeType rangeType = RangeType::melee;
    std::string fxId;  // extra hit-effect template; empty for none

    // Every field is given: a hit has no default kind.
    static DamagableData New(float dmg, engine::Object* attacker, FxType fxType, DmgType dmgType,
                             RangeType rngType, std::string fx) {
        DamagableData data;
        data.attacker = attacker;
        data.damage = dmg;
        data.fxType = fxType;
        data.dmgType = dmgType;
        data.rangeType = rngType;
        data.fxId = std::move(fx);
        return data;
    }
};

}  // namespace GD
