// ManaInfo: the mana rules of one stage by its mode: the cap, the mana it starts with and, in PVP,
// the regeneration (tickMana every tickTerm seconds of game time).
#pragma once

#include <cstdint>

#include "battle/world/StageMode.h"

struct ManaInfo {
    int32_t startMana = 0;
    int32_t maxMana = 0;
    int32_t tickMana = 0;  // mana per regeneration step; 0: none
    float tickTerm = 0;    // seconds of game time between steps

    // The rules of a mode for a player of level userLv; the cap is always the design's maxMana.
    //   Tutorial, Chapter: the current stage row's start mana, no regeneration.
    //   Invasion, Defense: the player level row's pvpStartMana and the PVP regeneration rules.
    //   Infinite and any other mode: no start mana, no regeneration, logged as an error.
    // A missing table or row is logged and counts as 0.
    static ManaInfo New(StageMode mode, int32_t userLv);
};
