// The enumerations of the chapter, stage and wave columns.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class ChapterDiffKind : int32_t {
    normal = 0,
    hard = 1,
    hell = 2,
    Max = 3,  // counts the difficulties
};
DEEPVAULT_ENUM_NAMES(ChapterDiffKind, normal, hard, hell, Max)

enum class StageDiffKind : int32_t {
    normal = 0,
    middleBoss = 1,
    boss = 2,
    Max = 3,  // counts the kinds
};
DEEPVAULT_ENUM_NAMES(StageDiffKind, normal, middleBoss, boss, Max)

// The look of a battle world.
enum class ThemeKind : int32_t {
    Invasion = 10,
    Defense = 11,
    Infinite = 100,
    Chapter_1 = 10001,
    Chapter_2 = 10002,
    Chapter_3 = 10003,
    Chapter_4 = 10004,
};
DEEPVAULT_ENUM_NAMES(ThemeKind, Invasion, Defense, Infinite, Chapter_1, Chapter_2, Chapter_3, Chapter_4)

namespace Tables {

// The kind of a wave, shown by the wave timer.
enum class WaveType : int32_t {
    normal = 1,
    rare = 2,
    boss = 3,
};
DEEPVAULT_ENUM_NAMES(WaveType, normal, rare, boss)

}  // namespace Tables
