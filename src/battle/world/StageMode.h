// StageMode: the kind of battle a battle scene plays.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class StageMode : int32_t {
    None = -1,
    Tutorial = 0,
    Chapter = 1,
    Invasion = 2,
    Defense = 3,
    Infinite = 4,
};
DEEPVAULT_ENUM_NAMES(StageMode, None, Tutorial, Chapter, Invasion, Defense, Infinite)
