// The enumerations of the trap, projectile and skill columns.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

// Flags: the parts of a tile socket a trap occupies.
enum class FigureKind : int32_t {
    None = 0,
    top = 2,
    bottom = 4,
    both = 6,
};
DEEPVAULT_ENUM_NAMES(FigureKind, None, top, bottom, both)

// Where a trap sits on its floor.
enum class TrapLocateKind : int32_t {
    None = 0,
    Wall = 2,
    Bottom = 4,
    Middle = 8,
    Top = 16,
    Full = 32,
};
DEEPVAULT_ENUM_NAMES(TrapLocateKind, None, Wall, Bottom, Middle, Top, Full)

// The placement guide shown while a card is dragged.
enum class GuideKind : int32_t {
    None = 0,
    Preview = 1,
    Tile = 2,
    Floor = 3,
    Range = 4,
    Screen = 5,
    Vertical = 6,
};
DEEPVAULT_ENUM_NAMES(GuideKind, None, Preview, Tile, Floor, Range, Screen, Vertical)

// Flags.
enum class MonsterGrade : int32_t {
    None = 0,
    normal = 2,
    rare = 4,
    boss = 8,
    NR = 6,
    RB = 12,
    NB = 10,
    all = 14,
};
DEEPVAULT_ENUM_NAMES(MonsterGrade, None, normal, rare, boss, NR, RB, NB, all)

enum class MoveLoseTarget : int32_t {
    None = 0,
    Disappear = 1,
    SearchTarget = 2,
};
DEEPVAULT_ENUM_NAMES(MoveLoseTarget, None, Disappear, SearchTarget)

enum class BulletOnTrigger : int32_t {
    None = 0,
    Hit = 1,
    SameTargetHit = 2,
};
DEEPVAULT_ENUM_NAMES(BulletOnTrigger, None, Hit, SameTargetHit)

enum class BulletLimitDistanceOver : int32_t {
    None = 0,
    Disappear = 1,
};
DEEPVAULT_ENUM_NAMES(BulletLimitDistanceOver, None, Disappear)

enum class BulletDisappear : int32_t {
    None = 0,
    Recycle = 1,
    Burst = 2,
};
DEEPVAULT_ENUM_NAMES(BulletDisappear, None, Recycle, Burst)
