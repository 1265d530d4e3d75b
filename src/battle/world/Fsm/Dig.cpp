// Fsm::Dig: sinking through the floor.
#include "battle/world/Fsm/Dig.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/JumpController.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/GTimer.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "foundation/DelayCallbackManager.h"
#include "foundation/LogEx.h"

namespace Fsm {

namespace {
// Moves a monster down through its floor in two parts. While the delay runs, each step sinks only
// the drawing and the body stays on the floor. The delayed call then moves the body itself and
// recentres the drawing, and the state ends at the first step that finds the monster landed. Exit
// undoes the mark, the pending call and the drawing offset, so leaving early is covered as well.
constexpr float kSinkSpeed = 0.35f;  // units per second of game time the drawing sinks
constexpr float kDropDepth = 1.0f;   // units the monster is moved down through its floor
}  // namespace

void Dig::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    const DigData* dig = DataAs<DigData>();
    if (dig == nullptr) LogEx::E(Log::AI, "Dig: entered without its DigData");
    isDigComplete = false;
    if (Status* status = steps::StatusOf(owner)) status->isDigging = true;
    steps::Play(owner, Tables::MonsterAnimKind::skill_A, true);
    // The state object is reused, so a call left from an earlier entry must not complete this dig.
    CancelPending();
    AIEntity* ai = steps::AI(owner);
    if (ai == nullptr) return;
    // Bound to the behaviour that owns this state, so it is dropped if the monster is destroyed.
    delayCallbackId = DelayCallbackManager::DelayCallback(
        dig != nullptr ? dig->digTime : 0.0f, DelayCallbackManager::Callback(*ai, [this] { DigComplete(); }));
    if (delayCallbackId == -1) LogEx::E(Log::AI, "Dig: no delayed-call manager, the dig never completes");
}

void Dig::DoProcess() {
    Monster* owner = monster();
    steps::Charge(owner);
    if (RenderEntity* render = steps::Render(owner)) {
        engine::Transform& drawing = render->Owner()->Tf();
        // Scaled by the frame's game time, so the depth does not depend on the frame rate: after 2
        // seconds the drawing is 0.7 units lower.
        drawing.SetLocalPosition(drawing.LocalPosition() - glm::vec3(0.0f, kSinkSpeed * GTimer::dt(), 0.0f));
    }
    // Landing alone is not enough, since the monster may still be standing on the floor it started
    // from. The flag restricts the test to the time after the drop.
    if (isDigComplete && steps::Landed(owner)) steps::EndInIdle(owner, true);
}

void Dig::DigComplete() {
    CancelPending();
    // Set before the activation check, so a monster that is not moved here can still leave the
    // state once it has landed.
    isDigComplete = true;
    Monster* owner = monster();
    if (owner == nullptr || !owner->IsActivating()) return;
    if (JumpController* jump = steps::Jump(owner)) jump->DownOneWayPlatForm();
    engine::Transform& transform = owner->Owner()->Tf();
    // Moves the body, not the drawing: from a height of 5 it goes to 4.
    transform.SetPosition(transform.Position() - glm::vec3(0.0f, kDropDepth, 0.0f));
    ResetDrawing();
}

void Dig::CancelPending() {
    if (delayCallbackId != -1) DelayCallbackManager::CancelDelayCallback(delayCallbackId);
    delayCallbackId = -1;
}

void Dig::ResetDrawing() {
    if (RenderEntity* render = steps::Render(monster())) render->Owner()->Tf().SetLocalPosition(glm::vec3(0.0f));
}

void Dig::DoExit() {
    CancelPending();
    if (Status* status = steps::StatusOf(monster())) status->isDigging = false;
    ResetDrawing();
}

}  // namespace Fsm
