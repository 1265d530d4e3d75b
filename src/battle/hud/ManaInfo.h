// ManaInfo: the mana rules of one stage: the cap, the mana a stage starts with and, in PVP, the
// regeneration (amount every period seconds of game time).
#pragma once

#include <cstdint>

#include "battle/world/StageMode.h"

struct ManaInfo {
    int32_t maxMana = 0;
    int32_t startMana = 0;
    int32_t regenAmount = 0;  // 0: no regeneration
    float regenPeriod = 0;    // seconds of game time

    // The rules of a mode for a player of level userLv. Chapter and tutorial: the design's cap and
    // the current stage row's start mana, no regeneration. The PVP rules come with the PVP mode;
    // until then a PVP stage is logged and starts with no mana.
    static ManaInfo New(StageMode mode, int32_t userLv);
};
