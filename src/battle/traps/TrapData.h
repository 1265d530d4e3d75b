// TrapData: the value record of a placed trap: its tile, its trap and card ids, the card level and
// the merge level. Every per-level value is read from the trap row of the current merge level.
#pragma once

#include <cstdint>
#include <string>

#include "data/tables/Card.h"
#include "data/tables/Trap.h"
#include "data/tables/TrapEnums.h"

namespace InGame {
class Tile;
}

struct TrapData {
    InGame::Tile* tile = nullptr;  // null for a trap built outside a tile
    std::string trapId;
    std::string cardId;
    int32_t lv = 1;    // the card's level in the collection
    int32_t mgLv = 1;  // merge level, 1 to 3

    // The Tables::Trap row of (trapId, mgLv), or null when the tables lack it.
    const Tables::Trap::Data* tblTrap() const { return Tables::Trap::Get(trapId, mgLv); }
    const Tables::Card::Data* tblCard() const { return Tables::Card::Get(cardId); }
    bool IsWall() const {
        const Tables::Trap::Data* row = tblTrap();
        return row != nullptr && row->trapLocateKind == TrapLocateKind::Wall;
    }
};
