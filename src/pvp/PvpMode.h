// PVP::PvpMode: the player's side in a PVP match.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace PVP {

enum class PvpMode : int32_t { none = -1, defender = 0, invader = 1 };
DEEPVAULT_ENUM_NAMES(PvpMode, none, defender, invader)

}  // namespace PVP
