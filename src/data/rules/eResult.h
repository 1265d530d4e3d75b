// eResult: how a payment or a rewarded ad ended, as the purchase rules report it to their callers.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/text/EnumNames.h"

enum class eResult : int32_t { None = -1, Failure = 0, Success = 1 };
DEEPVAULT_ENUM_NAMES(eResult, None, Failure, Success)

// Told the outcome once.
using ResultCallback = engine::Delegate<void(eResult)>;
