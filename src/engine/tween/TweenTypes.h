// Small enumerations of the tween options.
#pragma once

namespace engine {

// How a tween with several passes plays them.
enum class LoopType {
    Restart,      // every pass runs from the start value to the end value
    Yoyo,         // passes alternate forwards and backwards; an even count ends on the start value
    Incremental,  // every pass continues from where the last ended, by the same change
};

// How a rotation tween reaches its end angles.
enum class RotateMode {
    Fast,           // the shortest way round on each axis (at most 180 degrees)
    FastBeyond360,  // numerically from the start angles to the end angles, whole turns included
};

// What a typed text shows in place of the characters not typed yet.
enum class ScrambleMode {
    None,       // nothing (or what the text held before, past the typed part)
    All,        // random letters and digits
    Uppercase,  // random capital letters
    Lowercase,  // random small letters
    Numerals,   // random digits
};

}  // namespace engine
