// UserData::AssetKind: the currencies and counters of the assets part; the member names are the
// keys of the saved map and the asset ids of the tables.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace UserData {

enum class AssetKind : int32_t {
    NONE = 0,
    gold = 1,
    diamond = 2,
    key = 3,
    star = 4,
    pvpBoxKey = 5,
    trapPassPoint = 6,
    bluePotion = 7,
    MAX = 8,
};
DEEPVAULT_ENUM_NAMES(AssetKind, NONE, gold, diamond, key, star, pvpBoxKey, trapPassPoint, bluePotion, MAX)

}  // namespace UserData
