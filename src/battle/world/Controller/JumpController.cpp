// JumpController: spring, smooth jump up and drop through a one-way floor.
#include "battle/world/Controller/JumpController.h"

#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/MovementController.h"
#include "engine/physics/PlatformerBody.h"

namespace {
// The drop: a short hop up, a push sideways, and one second to fall through the floor.
constexpr float kJumpDownUp = 8.0f;
constexpr float kJumpDownSide = 4.0f;
constexpr float kJumpDownPassSeconds = 1.0f;
}  // namespace

// Only the base and the control entity are copied; the two routine handles start empty, so a copy
// can't stop the routines of its source.
JumpController::JumpController(const JumpController& other)
    : engine::PlatformerJump(other), _con(other._con) {}

void JumpController::Init(ControlEntity* con) {
    _con = con;
}

// Fresh handles replace the old ones, so a later IsRunning test can't see a stopped routine.
void JumpController::StopRoutines() {
    if (jumpdownOnewayCo.IsRunning()) StopRoutine(jumpdownOnewayCo);
    if (jumpCo.IsRunning()) StopRoutine(jumpCo);
    jumpdownOnewayCo = engine::Routine();
    jumpCo = engine::Routine();
}

void JumpController::DeActivate() {
    StopRoutines();
    // Neither routine has code that restores the body when it is cut short, so the collision state
    // is put back here after both have stopped.
    if (engine::PlatformerBody* body = Body()) {
        body->CollisionsOn();
        body->SetIgnoredCollider(nullptr);
    }
}

void JumpController::JumpSpring(float power) {
    engine::PlatformerBody* body = Body();
    if (body == nullptr || !JumpAllowed()) return;
    // The kit's jump start, with no sideways motion left over.
    JumpStart(power);
    body->SetHorizontalForce(0.0f);
}

// Sets up the jump state by hand and leaves the lift to AddForceSmoothCo, so that it comes in
// portions instead of one push.
void JumpController::JumpUpSmooth(int dir) {
    engine::PlatformerBody* body = Body();
    if (body == nullptr || !JumpAllowed()) return;
    body->ResetColliderSize();
    body->Movement().ChangeState(engine::MovementState::Jumping);
    // This path doesn't go through JumpStart, so it counts the used jump itself.
    SetJumpsLeft(JumpsLeft() - 1);
    body->Condition().ChangeState(engine::ConditionState::Normal);
    body->SetGravityActive(true);
    body->CollisionsOn();
    Flags().jumping = true;
    Flags().canStop = true;
    body->SetHorizontalForce(0.0f);
    // Two of these routines at once would add their forces together, so the older one ends first.
    if (jumpCo.IsRunning()) StopRoutine(jumpCo);
    jumpCo = StartRoutine(AddForceSmoothCo(dir));
    body->MarkJumped();
}

// Pushes come 0.1, 0.2, 0.3 and 0.5 seconds after the start: upwards 14, 2.5, 1.5 and 1, sideways
// 0.5 with the first and 3.5 with the last. The late side push moves the monster over once it has
// risen. The body is fetched again after each wait, because it may be gone by then.
engine::Routine JumpController::AddForceSmoothCo(int dir) {
    const float side = static_cast<float>(dir);
    co_await engine::wait::Seconds(0.1f);
    if (engine::PlatformerBody* body = Body()) {
        body->AddVerticalForce(14.0f);
        body->AddHorizontalForce(side * 0.5f);
    }
    co_await engine::wait::Seconds(0.1f);
    if (engine::PlatformerBody* body = Body()) body->AddVerticalForce(2.5f);
    co_await engine::wait::Seconds(0.1f);
    if (engine::PlatformerBody* body = Body()) body->AddVerticalForce(1.5f);
    co_await engine::wait::Seconds(0.2f);
    if (engine::PlatformerBody* body = Body()) {
        body->AddHorizontalForce(side * 3.5f);
        body->AddVerticalForce(1.0f);
    }
}

void JumpController::JumpDown(int dir) {
    if (engine::PlatformerBody* body = Body()) {
        // Clears the walking speed first, so the side push added below is exactly 4 towards dir:
        // -4 for dir -1.
        body->SetHorizontalForce(0.0f);
        body->SetVerticalForce(kJumpDownUp);
        body->AddHorizontalForce(static_cast<float>(dir) * kJumpDownSide);
    }
    // Must come before the call below, which reads this duration when it starts the pass routine.
    SetOneWayPassDuration(kJumpDownPassSeconds);
    JumpDownFromOneWayPlatform();
}

bool JumpController::JumpDownFromOneWayPlatform() {
    engine::PlatformerBody* body = Body();
    if (body == nullptr) return false;
    const engine::Collider* platform = body->State().standingOn.Get();
    // This test comes before any change of state, which is why a false result leaves the body as
    // it was.
    if (platform == nullptr || !body->Settings().OneWayKinds().Contains(platform->Layer())) return false;
    body->Movement().ChangeState(engine::MovementState::Jumping);
    if (const ControlEntity* con = _con.Get()) {
        if (Controller::MovementController* walk = con->movement.Get()) walk->ResetHorizontalSpeed();
    }
    // A repeated drop restarts the pass time instead of running two routines side by side.
    if (jumpdownOnewayCo.IsRunning()) StopRoutine(jumpdownOnewayCo);
    jumpdownOnewayCo = StartRoutine(PassThroughCo(OneWayPassDuration()));
    return true;
}

engine::Routine JumpController::PassThroughCo(float seconds) {
    engine::PlatformerBody* body = Body();
    if (body == nullptr || !body->PassThroughOneWay(seconds)) co_return;
    // Nothing follows this wait; it keeps the routine running for as long as the floor is
    // passable.
    co_await engine::wait::Seconds(seconds);
}
