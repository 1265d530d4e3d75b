// WorldData: what the battle world of one play looks like: its theme, how many deep tiles the
// mantle closes, and how many treasures the room starts with.
#pragma once

#include <cstdint>

#include "battle/world/StageMode.h"
#include "data/tables/CampaignEnums.h"

struct WorldData {
    ThemeKind theme = ThemeKind::Chapter_1;
    int32_t mantleBlockNo = 0;  // 0..8
    int32_t maxTrCount = 1;

    // The world of a mode; blockTimeNo is the mantle block number (the stage row's blockTileCount
    // for chapter and tutorial, 0 for PVP).
    static WorldData New(StageMode mode, int32_t blockTimeNo);
    // Tutorial: Chapter_1; Chapter: the theme of the saved current chapter; the PVP and infinite
    // modes their own. Any other mode is logged and gives Chapter_1.
    static ThemeKind GetThemeKind(StageMode mode);
    // 1 in PVP; the design's treasure count otherwise. Any other mode is logged and gives 1.
    static int32_t GetMaxTrCount(StageMode mode);
};
