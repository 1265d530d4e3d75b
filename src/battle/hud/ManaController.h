// ManaController: the stage's mana pool, which pays for cards and regenerates in PVP. The stage
// starts it with the rules of its mode and stops it at its end.
#pragma once

#include "battle/hud/ManaInfo.h"
#include "engine/core/Component.h"

class ManaController : public engine::Component {
public:
    // Takes the rules and fills the pool with the start mana.
    virtual void Init(const ManaInfo& manaInfo) = 0;
    // Stops regenerating.
    virtual void Fin() = 0;

protected:
    ManaController() = default;
    ManaController(const ManaController& other) : engine::Component(other) {}
};
