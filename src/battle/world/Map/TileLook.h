// TileLook: the drawing of a battle tile: the cell of its floor with the floor strip it stands on,
// the closed look once a mantle blocks it, and an open shaft where the cell has no land.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

class TileLook : public engine::Component {
public:
    // What the tile shows: picked from the tile's state, which is set after the template is built.
    enum class Shown { None, Floor, Blocked, Shaft };

    engine::Ref<engine::SpriteRenderer> cell;   // the whole 2.1 x 4 cell
    engine::Ref<engine::SpriteRenderer> strip;  // the floor slab under the cell

    // Follows the tile's floor, land and block flags; changes the sprites only when they change.
    void Refresh();
    Shown shown() const { return _shown; }

    void OnEnable() override { Refresh(); }
    void OnLateUpdate() override { Refresh(); }

private:
    Shown _shown = Shown::None;
    int32_t _floor = -1;
};
