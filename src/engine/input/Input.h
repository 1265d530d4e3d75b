// Input: static reads of the current view's input state (keys, mouse, touches), for game code.
// Without a view every read answers "nothing pressed".
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/input/InputState.h"

namespace engine {

class Input {
public:
    static const InputState& State();

    static bool GetKey(Key key) { return State().GetKey(key); }
    static bool GetKeyDown(Key key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return State().GetKeyUp(key); }
    static bool AnyKeyDown() { return State().AnyKeyDown(); }
    // The back key (Escape) went down this frame.
    static bool BackKeyDown() { return State().BackKeyDown(); }

    // Pixels, y up from the bottom of the screen.
    static glm::vec2 MousePosition() { return State().MousePosition(); }
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
    static glm::vec2 MouseScrollDelta() { return State().WheelDelta(); }

    static int TouchCount() { return State().TouchCount(); }
    static Touch GetTouch(int index) { return State().GetTouch(index); }
};

}  // namespace engine
