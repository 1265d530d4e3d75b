// Key names.
#include "engine/input/Key.h"

namespace engine {
namespace {
// Turns keys into names and back through one table, indexed by the enum's numeric value. The
// entries must therefore follow the order in which Key declares its members, and a new key needs
// its name at the same place.
constexpr const char* kNames[] = {
    "Unknown",   "Escape",     "Return",      "Space",
    "Backspace", "Tab",        "Delete",      "Insert",
    "Home",      "End",        "PageUp",      "PageDown",
    "Left",      "Right",      "Up",          "Down",
    "A",         "B",          "C",           "D",
    "E",         "F",          "G",           "H",
    "I",         "J",          "K",           "L",
    "M",         "N",          "O",           "P",
    "Q",         "R",          "S",           "T",
    "U",         "V",          "W",           "X",
    "Y",         "Z",          "Num0",        "Num1",
    "Num2",      "Num3",       "Num4",        "Num5",
    "Num6",      "Num7",       "Num8",        "Num9",
    "F1",        "F2",         "F3",          "F4",
    "F5",        "F6",         "F7",          "F8",
    "F9",        "F10",        "F11",         "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",   "Minus",       "Equals",
    "Backquote", "Comma",      "Period",      "Slash",
};
// This compares counts only: a forgotten name stops the build, but two swapped names would pass.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count), "a key lacks its name");
}  // namespace

const char* ToString(Key key) {
    auto index = static_cast<size_t>(key);
    // A negative value turns into a huge size_t, so this one test covers both ends.
    return index < static_cast<size_t>(Key::Count) ? kNames[index] : kNames[0];
}

std::optional<Key> ParseKey(std::string_view name) {
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) {
        // The match is exact, so "escape" gives nullopt, while "Unknown" does parse, to
        // Key::Unknown.
        if (name == kNames[i]) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace engine
