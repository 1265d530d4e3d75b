// The enumerations of the card columns: card kinds, how a card is played, where its trap fits best,
// and the four card grades.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class CardKind : int32_t {
    Trap = 0,
    Magic = 1,
};
DEEPVAULT_ENUM_NAMES(CardKind, Trap, Magic)

enum class UseKind : int32_t {
    Install = 0,  // placed on a tile
    Instant = 1,  // used at once
};
DEEPVAULT_ENUM_NAMES(UseKind, Install, Instant)

// Flags.
enum class LocateType : int32_t {
    land = 2,
    sky = 4,
    both = 6,
};
DEEPVAULT_ENUM_NAMES(LocateType, land, sky, both)

enum class CardGradeKind : int32_t {
    normal = 1,
    rare = 2,
    epic = 3,
    legendary = 4,
};
DEEPVAULT_ENUM_NAMES(CardGradeKind, normal, rare, epic, legendary)

constexpr bool SharesBit(LocateType a, LocateType b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}
