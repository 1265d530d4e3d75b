// TransportKind: how a transporter moves the monsters that reach its entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/text/EnumNames.h"

enum class TransportKind : int32_t {
    Teleport = 0,          // down to the floor below, by the fade ride
    JumpDown = 1,          // walkers jump down a shaft
    VerticalMoveDown = 2,  // flyers sink down a shaft
    JumpUp = 3,            // walkers on the way back jump up a floor
    TeleportOut = 4,       // up and out, by the fade ride
    VerticalMoveUp = 5,    // flyers on the way back rise a floor
};
DEEPVAULT_ENUM_NAMES(TransportKind, Teleport, JumpDown, VerticalMoveDown, JumpUp, TeleportOut, VerticalMoveUp)

// The kind of a layout name ("JumpDown"), or none for a name that is no kind.
inline std::optional<TransportKind> TransportKindOf(std::string_view name) {
    for (const auto kind :
         {TransportKind::Teleport, TransportKind::JumpDown, TransportKind::VerticalMoveDown,
          TransportKind::JumpUp, TransportKind::TeleportOut, TransportKind::VerticalMoveUp}) {
        if (engine::EnumName(kind) == name) return kind;
    }
    return std::nullopt;
}
