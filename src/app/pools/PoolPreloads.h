// PoolPreloads: the pools of each set and what they are filled with: C (every scene with pools),
// L (the lobby) and G (every battle). Fixed templates with their counts, and the rows of the effect,
// card, monster, bullet and skill tables, the saved deck page and the selected stage.
#pragma once

#include <vector>

#include "app/pools/PoolPlan.h"

class PoolPreloads {
public:
    // In the row order of the pool table.
    static std::vector<PoolPlan> Common();
    static std::vector<PoolPlan> Lobby();
    static std::vector<PoolPlan> Game();

    // The table-driven preloads on their own.
    // Every effect row with isPool set, in table order: its template 3 times, the row id as parameter.
    static std::vector<PoolPreload> Particles();
    // Every trap card in the card table's order: the card's level-1 trap template, 3 times when the
    // card is in the current deck page, else once, the card's trap id as parameter.
    static std::vector<PoolPreload> Traps();
    // The selected stage's monsters (their count over the stage's waves, in order of first
    // appearance), then every monster row once.
    static std::vector<PoolPreload> Monsters();
    static std::vector<PoolPreload> Bullets();
    static std::vector<PoolPreload> Skills();
};
