// TestBulletGenerator: the developer shot generator, used by nothing in the game. Its routine only
// waits a second, and nothing starts it: a bench for a shot pattern yet to be written.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class TestBulletGenerator : public engine::Component {
public:
    static constexpr float WAIT_SECONDS = 1.0f;  // game time
    bool waited = false;                         // the routine's wait has run out

    engine::Routine GenerateCo();
};
