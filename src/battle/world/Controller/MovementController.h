// Controller::MovementController: a monster's walk over the platformer body, and the front of its
// flight: it faces the monster, switches the walk on and off (to the flight for a flying monster)
// and takes the speed the stat block computes.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/PlatformerWalk.h"

class ControlEntity;
class FlyController;

namespace Controller {

class MovementController : public engine::PlatformerWalk {
public:
    engine::Ref<FlyController> fly;  // the flight on the same object (looked up when unset)

    MovementController() = default;
    MovementController(const MovementController& other);

    // Stores the control entity and the facing at activation (+1 right, -1 left), then binds the
    // flight.
    void Init(ControlEntity* control, int initDir);
    // Turns the monster to its facing at activation.
    void Activate() { SetDir(_initDir); }
    void DeActivate() { SetStop(); }
    void Fin();

    bool IsFacingRight() const;
    // +1 facing right, -1 facing left.
    int curDir() const { return IsFacingRight() ? 1 : -1; }
    // -1 turns left and +1 right; any other value changes nothing.
    void SetDir(int dir);
    // Walks (or flies) the way the monster faces.
    void SetMove();
    void SetStop();
    void ToggleMoveStop(bool isStop);
    // Turns round; a monster in the Move state walks on the other way.
    void FlipDirWithMove();
    void FlipDirWithoutMove();
    // Takes the monster's current MovSpd as its walk speed (its fly speed when it flies), units
    // per second, and resets the current horizontal speed to it.
    virtual void ChangeSpeed();

    int initDir() const { return _initDir; }

private:
    FlyController* Fly();
    void Turn();

    engine::Ref<ControlEntity> _control;
    int _initDir = 1;
};

}  // namespace Controller
