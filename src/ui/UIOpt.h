// UIOpt: the flags that shape how a screen opens and closes, and UIOptEx, the two ways of testing
// them (every bit, or any bit).
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class UIOpt : int32_t {
    None = 0,
    // Bit 1 is unused.
    HideBack = 2,       // hides the other open, non-Const screens until this one closes
    Const = 4,          // survives a close-all that keeps constant screens; never hidden
    Blind = 8,          // a blind opened for the screen is dark instead of clear
    CloseEx = 16,       // a blind opened for the screen closes it on a tap and takes the back key
    PopAni = 32,        // plays the open animation
    FixedLayer = 64,    // keeps the sorting layer the screen has when it opens
    AndroidBack = 128,  // read by nothing
    BlindClose = Blind | CloseEx,
    View = HideBack | CloseEx,
    PopupSolo = HideBack | Blind | CloseEx,
    Popup = Blind | CloseEx | PopAni,
};
DEEPVAULT_ENUM_NAMES(UIOpt, None, HideBack, Const, Blind, CloseEx, PopAni, FixedLayer, AndroidBack,
                     BlindClose, View, PopupSolo, Popup)

constexpr UIOpt operator|(UIOpt a, UIOpt b) {
    return static_cast<UIOpt>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr UIOpt operator&(UIOpt a, UIOpt b) {
    return static_cast<UIOpt>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

class UIOptEx {
public:
    // Every bit of val is set in opt; true for val None.
    static constexpr bool IsVal(UIOpt opt, UIOpt val) { return (opt & val) == val; }
    // opt and val share at least one bit; false for val None.
    static constexpr bool HasVal(UIOpt opt, UIOpt val) { return (opt & val) != UIOpt::None; }
};
