// JumpController: a monster's jumps over the platformer body: a spring jump with a given force,
// the smooth jump up a floor spread over half a second, and the drop through the one-way floor it
// stands on. Forces are velocities in units per second; times are seconds of scaled game time.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/PlatformerJump.h"
#include "engine/routine/Routine.h"

class ControlEntity;

class JumpController : public engine::PlatformerJump {
public:
    engine::Routine jumpdownOnewayCo;  // keeps the floor stood on passable while it runs
    engine::Routine jumpCo;            // the running smooth jump

    JumpController() = default;
    // A copy starts with no routine running.
    JumpController(const JumpController& other);

    void Init(ControlEntity* con);
    void Activate() {}
    // Ends both routines; collisions are back on and no collider is ignored.
    void DeActivate();
    void Fin() { DeActivate(); }

    // Straight up with this vertical force; nothing when the jump is not allowed now.
    void JumpSpring(float power);
    // Up a floor, drifting towards dir (-1 or +1); nothing when the jump is not allowed now.
    void JumpUpSmooth(int dir);
    engine::Routine AddForceSmoothCo(int dir);
    // A hop (up 8, sideways 4 towards dir) through the one-way floor stood on; off any such
    // floor the hop still happens but nothing is passed through.
    void JumpDown(int dir);
    void DownOneWayPlatForm() { JumpDownFromOneWayPlatform(); }
    // Standing on a one-way platform, moving one-way platform or stairs: it becomes passable for
    // the one-way pass duration and the result is true; otherwise false and nothing changes.
    bool JumpDownFromOneWayPlatform() override;

private:
    engine::Routine PassThroughCo(float seconds);
    void StopRoutines();

    engine::Ref<ControlEntity> _con;
};
