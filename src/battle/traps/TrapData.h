// TrapData: the value record of a placed trap: its tile, its trap and card ids, the card level, the
// merge level and its live stats. Every per-level value is read from the trap row of the current
// merge level at the moment of use, so a merge changes all of them at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/world/InGame/Tile.h"
#include "data/rules/StatResearch.h"
#include "data/rules/TrapStat.h"
#include "data/tables/Card.h"
#include "data/tables/Trap.h"
#include "data/tables/TrapAnim.h"
#include "data/tables/TrapEnums.h"
#include "engine/core/Ref.h"
#include "foundation/STAT.h"

struct TrapData {
    engine::Ref<InGame::Tile> tile;  // null for a trap built outside a tile, and once the tile is gone
    std::string trapId;
    std::string cardId;
    int32_t lv = 1;    // the card's level in the collection
    int32_t mgLv = 1;  // merge level, 1 to 3
    // The live stats, shared by every copy of the record (the trap's copy and the caller's). Null
    // in a record not made by New: every stat then reads 0.
    std::shared_ptr<TrapStat> stats;

    // A record over a new stat block of every STAT but None, bound to the research block (may be
    // null), computed for the card level and merge level and filled to full Hp and Ap. A card or
    // trap the tables lack is logged and leaves the stats at 0.
    static TrapData New(const std::string& cardId, const std::string& trapId, InGame::Tile* tile,
                        int32_t cardLv, int32_t mgLv, std::shared_ptr<const StatResearch> research);

    // The stat's current value; 0 without stats.
    float Get(STAT stat) const { return stats ? (*stats)[stat] : 0.0f; }
    void Set(STAT stat, float value) const {
        if (stats) (*stats)[stat] = value;
    }

    // Hit points a hit of this trap deals: Atk, or RngAtk when Atk is exactly 0.
    float damage() const;
    bool IsEmpty(STAT stat) const { return Get(stat) <= 0.0f; }
    // MaxAp 0 means the trap never wears out.
    bool IsWornOut() const { return Get(STAT::MaxAp) != 0.0f && Get(STAT::Ap) <= 0.0f; }
    bool IsActivitable() const { return !IsWornOut() && Get(STAT::Hp) > 0.0f; }
    // 0 when the maximum is 0 (no division by zero).
    float HpRatio() const;
    float ApRatio() const;
    // Hp and Ap back to their maximum.
    void Recovery() const;
    // Recomputes the stats for the card level and the current merge level (Hp and Ap carried over).
    // False, logged, with the stats as they were, when the tables lack the card or trap.
    bool CalcStat() const;
    bool Update() const { return CalcStat(); }

    // The Tables::Trap row of (trapId, mgLv), or null when the tables lack it.
    const Tables::Trap::Data* tblTrap() const { return Tables::Trap::Get(trapId, mgLv); }
    const Tables::Card::Data* tblCard() const { return Tables::Card::Get(cardId); }
    // The Tables::TrapAnim row of the current trap row's skeleton id, or null.
    const Tables::TrapAnim::Data* tblAnim() const;
    bool IsWall() const {
        const Tables::Trap::Data* row = tblTrap();
        return row != nullptr && row->trapLocateKind == TrapLocateKind::Wall;
    }
};
