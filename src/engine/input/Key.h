// Key: the keyboard keys the game and its developer tools read, independent of SDL's codes.
// Escape is the back key on desktop.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    Unknown,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    Backquote,
    Comma,
    Period,
    Slash,
    Count
};

// The key's name as written above ("Escape", "A", "Num1", "F5"); "Unknown" for others.
const char* ToString(Key key);
std::optional<Key> ParseKey(std::string_view name);

}  // namespace engine
