// CCKind: the crowd-control effects the combat rules put on monsters.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class CCKind : int32_t { Stun = 0, Frozen = 1, Spring = 2, Knockback = 3 };
DEEPVAULT_ENUM_NAMES(CCKind, Stun, Frozen, Spring, Knockback)
