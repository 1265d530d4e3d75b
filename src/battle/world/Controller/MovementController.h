// Controller::MovementController: a monster's walk (and flight) over the platformer body. The
// monster stat block tells it to take the new speed after each recomputation.
#pragma once

#include "engine/core/Component.h"

namespace Controller {

class MovementController : public engine::Component {
public:
    // Takes the monster's current MovSpd as its walk speed (or flying speed while it flies).
    virtual void ChangeSpeed() = 0;

protected:
    MovementController() = default;
};

}  // namespace Controller
