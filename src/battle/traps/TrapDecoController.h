// TrapDecoController: a decoration transform of a trap that turns with it (a sign, a label that
// must stay readable).
#pragma once

#include "engine/core/Component.h"

class TrapDecoController : public engine::Component {
public:
    TrapDecoController() = default;
    TrapDecoController(const TrapDecoController& other) : engine::Component(other) {}

    // 180 degrees about the vertical axis when flipped, none otherwise.
    void Flip(bool isFlip);
};
