// ReferenceCheck: every id a battle-data row names (texts, sounds, effects, projectiles, skills,
// traps at merge levels 1 to 3, cards, monsters, groups, waves, chapters, stages, user skills,
// sprites) has its row or asset, and so has every literal id the game's code uses.
#pragma once

#include "data/check/CheckContext.h"

namespace Tables::Check {

class ReferenceCheck {
public:
    static void Run(CheckContext& context);
};

}  // namespace Tables::Check
