// Buff::Kind, which buff a record gives, and Buff::BuffTag, the labels the givers put on it.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace Buff {

enum class Kind : int32_t {
    Slow = 0,
    Shock = 1,
    Freeze = 2,
    Wind = 3,
    DmgVenom = 4,
    DmgTr = 5,
    SlowTr = 6,
    MovSpdUp = 7,
    AtkUp = 8,
    AtkSpdUp = 9,
    Paralysis = 10,
};
DEEPVAULT_ENUM_NAMES(Kind, Slow, Shock, Freeze, Wind, DmgVenom, DmgTr, SlowTr, MovSpdUp, AtkUp, AtkSpdUp,
                     Paralysis)

// Bit set. The container acts on Duplicate (always a new buff) and the buff base on Timeout (its
// duration counts down); the other bits only label the record for whoever reads it.
enum class BuffTag : int32_t {
    None = 0,
    Single = 1,
    Duplicate = 2,
    StageRemove = 4,
    Timeout = 8,
    Removable = 16,
    Zone = 32,
    CC = 64,
};
DEEPVAULT_ENUM_NAMES(BuffTag, None, Single, Duplicate, StageRemove, Timeout, Removable, Zone, CC)

constexpr BuffTag operator|(BuffTag a, BuffTag b) {
    return static_cast<BuffTag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr BuffTag operator&(BuffTag a, BuffTag b) {
    return static_cast<BuffTag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Whether every bit of `tag` is set in `tags`.
constexpr bool HasTag(BuffTag tags, BuffTag tag) {
    return (tags & tag) == tag;
}

}  // namespace Buff
