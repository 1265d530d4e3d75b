// GameScene: the game's scenes by their index in the build's scene list (the value is handed to the
// scene loader as it is); None is no scene at all.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class GameScene : int32_t {
    None = -1,
    Intro = 0,
    Title = 1,
    Tutorial = 2,
    Lobby = 3,
    Game = 4,
    Config = 5,
    PvpInvasion = 6,
    PvpDefense = 7,
};
DEEPVAULT_ENUM_NAMES(GameScene, None, Intro, Title, Tutorial, Lobby, Game, Config, PvpInvasion, PvpDefense)
