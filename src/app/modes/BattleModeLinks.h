// BattleModeLinks: the battle half of the scene set-ups: what a chapter or tutorial battle scene
// holds, and the battle operations installed into the set-ups' slots.
#pragma once

#include "battle/world/StageMode.h"

class StageMan;

class BattleModeLinks {
public:
    // Fills the battle slots of ModeLinks: the hover reset, the stage start from the selected
    // stage row, the stage and camera hand-over to the rules and the input, the world camera.
    static void Install();
    // The stage of a chapter battle scene under the stage manager: the chapter stage with its
    // waves and mana pool, its world generator with the themed backdrops, and the input manager. `mode` is
    // what the scene plays (Chapter, or Tutorial for the tutorial scene).
    static void BuildStage(StageMan& stageMan, StageMode mode);
};
