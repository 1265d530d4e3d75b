// LobbyState: the identity of a lobby tab. The value is also the tab's page index in the lobby's
// page view and the index of its button in the bottom bar; the names are data (tutorial targets).
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class LobbyState : int32_t {
    research = 0,
    cards = 1,
    world = 2,
    pvp = 3,
    shop = 4,
};
DEEPVAULT_ENUM_NAMES(LobbyState, research, cards, world, pvp, shop)
