// UserData::TicketKind: the ticket kinds; the member names are the tickets table's ids and the
// keys of the saved tickets part.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace UserData {

enum class TicketKind : int32_t {
    NONE = 0,
    energy = 1,
    energyAdRefill = 2,
    dailyShopReset = 3,
    supportBox = 4,
    pvpRecruit = 5,
    adAssetBonus = 6,
    adPvpRecuiltRefill = 7,
    adPvpLoseRestore = 8,
    MAX = 9,
};
DEEPVAULT_ENUM_NAMES(TicketKind, NONE, energy, energyAdRefill, dailyShopReset, supportBox, pvpRecruit,
                     adAssetBonus, adPvpRecuiltRefill, adPvpLoseRestore, MAX)

}  // namespace UserData
