// GameRect: an axis-aligned rectangle of the battle world, and the fixed area the battle camera
// shows. Bounds are world units and inclusive.
#pragma once

#include <glm/glm.hpp>

struct GameRect {
    float left = 0;
    float right = 0;
    float top = 0;
    float bot = 0;

    // The visible battle area: the outer tile columns are about half off it.
    static GameRect Get() { return GameRect{-5.4f, 5.4f, 9.5f, -6.0f}; }

    // left <= x <= right and bot <= y <= top.
    bool Contains(glm::vec3 point) const {
        return left <= point.x && point.x <= right && bot <= point.y && point.y <= top;
    }
};
