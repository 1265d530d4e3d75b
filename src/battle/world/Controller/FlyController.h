// FlyController: the flight of a flying monster. Whether the monster flies is decided once, from
// its table row, when it is initialised; a flying monster takes off when the component starts.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/PlatformerFly.h"

class ControlEntity;

class FlyController : public engine::PlatformerFly {
public:
    bool isFly = false;  // the monster is a flying one

    FlyController() = default;
    FlyController(const FlyController& other);

    // A flying monster may fly, at 4 units per second until its stats give its speed.
    void Init(ControlEntity* control);
    void Fin() {}
    // IsFlying (the flight is on now) comes with the flight ability.

    void OnStart() override;

private:
    engine::Ref<ControlEntity> _control;
};
