// Fsm::Teleport: vanish, wait out of sight, reappear at the target.
#include "battle/world/Fsm/Teleport.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/FSM.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/DelayCallbackManager.h"
#include "foundation/LogEx.h"

namespace Fsm {

// The teleport is a chain of callbacks: the end of skill_A runs Vanish, a delayed call runs
// Appear, and the end of skill_B requests Idle. Leaving the state must break the chain, so the
// animation callbacks test that this state is still current, while the delayed call is cancelled
// through its stored id.
bool Teleport::IsCurrent() const {
    const AIEntity* ai = steps::AI(monster());
    return ai != nullptr && ai->fsm != nullptr && ai->fsm->curState == this;
}

void Teleport::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    if (Controller::MovementController* movement = steps::Movement(owner)) movement->SetStop();
    if (DataAs<TeleportData>() == nullptr) {
        // No target to reappear at: back to Idle rather than hiding for good.
        LogEx::E(Log::AI, "Teleport: entered without its TeleportData");
        steps::EndInIdle(owner, false);
        // Returns before isDisappear is set, so a refused entry does not make the monster
        // untargetable.
        return;
    }
    if (Status* status = steps::StatusOf(owner)) status->isDisappear = true;
    engine::Ref<AIEntity> alive = steps::AI(owner);
    steps::Play(owner, Tables::MonsterAnimKind::skill_A, false, [this, alive] {
        // The reference is tested first because the lambda holds a raw this, which is gone once
        // the behaviour owning the state is destroyed.
        if (alive.Get() != nullptr && IsCurrent()) Vanish();
    });
}

void Teleport::Vanish() {
    Monster* owner = monster();
    if (owner == nullptr || !owner->IsActivating()) return;
    const TeleportData* teleport = DataAs<TeleportData>();
    if (teleport == nullptr) return;  // refused at the entry
    // The move happens before the wait, so the monster already stands at the target during
    // teleportDelay.
    owner->Owner()->Tf().SetPosition(teleport->targetPos);
    CancelPending();
    // Bound to the behaviour that owns this state, so it is dropped if the monster is destroyed.
    delayCallbackId = DelayCallbackManager::DelayCallback(
        teleport->teleportDelay, DelayCallbackManager::Callback(*steps::AI(owner), [this] { Appear(); }));
    if (delayCallbackId == -1) LogEx::E(Log::AI, "Teleport: no delayed-call manager, the monster stays hidden");
}

void Teleport::Appear() {
    // Resets the id of the call now running, so DoExit does not later cancel a spent one.
    CancelPending();
    Monster* owner = monster();
    if (owner == nullptr || !owner->IsActivating()) return;
    engine::Ref<AIEntity> alive = steps::AI(owner);
    steps::Play(owner, Tables::MonsterAnimKind::skill_B, false, [this, alive] {
        if (alive.Get() != nullptr && IsCurrent()) steps::EndInIdle(monster(), false);
    });
}

void Teleport::CancelPending() {
    if (delayCallbackId != -1) DelayCallbackManager::CancelDelayCallback(delayCallbackId);
    delayCallbackId = -1;
}

void Teleport::DoExit() {
    // Appear does not test IsCurrent itself, so this cancel is what stops it from playing skill_B
    // over a later state.
    CancelPending();
    if (Status* status = steps::StatusOf(monster())) status->isDisappear = false;
}

}  // namespace Fsm
