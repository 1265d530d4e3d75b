// InputEvent: one platform input event in the game's terms (pixels, y up from the bottom of the
// screen). The window turns SDL events into these; tests queue them to play input into frames.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/Key.h"

namespace engine {

struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Text,
        FocusLost
    };
    Type type = Type::MouseMove;
    Key key = Key::Unknown;
    int button = 0;            // mouse: 0 left, 1 right, 2 middle
    int64_t finger = 0;        // touch: the platform's finger id
    glm::vec2 position{0.0f};  // pixels, y up
    glm::vec2 wheel{0.0f};     // steps, y up away from the user
    std::string text;          // typed UTF-8

    static InputEvent Make(Type type) {
        InputEvent e;
        e.type = type;
        return e;
    }
    static InputEvent At(Type type, glm::vec2 p) {
        InputEvent e = Make(type);
        e.position = p;
        return e;
    }
    static InputEvent KeyPress(Key key) {
        InputEvent e = Make(Type::KeyDown);
        e.key = key;
        return e;
    }
    static InputEvent KeyRelease(Key key) {
        InputEvent e = Make(Type::KeyUp);
        e.key = key;
        return e;
    }
    static InputEvent MouseMove(glm::vec2 p) { return At(Type::MouseMove, p); }
    static InputEvent MouseDown(glm::vec2 p, int button = 0) {
        InputEvent e = At(Type::MouseDown, p);
        e.button = button;
        return e;
    }
    static InputEvent MouseUp(glm::vec2 p, int button = 0) {
        InputEvent e = At(Type::MouseUp, p);
        e.button = button;
        return e;
    }
    static InputEvent Wheel(glm::vec2 steps, glm::vec2 at) {
        InputEvent e = At(Type::Wheel, at);
        e.wheel = steps;
        return e;
    }
    static InputEvent TouchDown(int64_t finger, glm::vec2 p) {
        InputEvent e = At(Type::TouchDown, p);
        e.finger = finger;
        return e;
    }
    static InputEvent TouchMove(int64_t finger, glm::vec2 p) {
        InputEvent e = At(Type::TouchMove, p);
        e.finger = finger;
        return e;
    }
    static InputEvent TouchUp(int64_t finger, glm::vec2 p) {
        InputEvent e = At(Type::TouchUp, p);
        e.finger = finger;
        return e;
    }
    static InputEvent Typed(std::string utf8) {
        InputEvent e = Make(Type::Text);
        e.text = std::move(utf8);
        return e;
    }
};

}  // namespace engine
