// SpeedMode: the battle speed steps, x0 (stopped) to x4.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class SpeedMode : int32_t { x0 = 0, x1 = 1, x2 = 2, x3 = 3, x4 = 4 };
DEEPVAULT_ENUM_NAMES(SpeedMode, x0, x1, x2, x3, x4)
