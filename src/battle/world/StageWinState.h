// StageWinState: how a stage ended (StageBase::WinState), on its own so the run's notebook and the
// save's cache can keep the last outcome without the battle's headers.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

// The numbers are the analytics' outcome codes and the names the battle report's result.
enum class StageWinState : int32_t { None = 0, Win = 1, Lose = 2, GiveUp = 3 };
DEEPVAULT_ENUM_NAMES(StageWinState, None, Win, Lose, GiveUp)
