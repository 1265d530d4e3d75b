// Fsm::Transport: the ride from a transporter's entry to its exit.
#include "battle/world/Fsm/Transport.h"

#include <memory>

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/AIEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/Monster.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/LogEx.h"

namespace Fsm {

namespace {

// The arrival point sits this many body widths left of the exit mark, whichever way the monster
// came.
constexpr float kExitWidthRatio = 0.6f;

engine::Object* EffectHolder() {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? holders->fxHolder.Get() : nullptr;
}

}  // namespace

void Transport::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    // The record of this ride: the fade's end reads it even when a later entry replaced data.
    std::shared_ptr<const TransportData> ride = std::dynamic_pointer_cast<const TransportData>(data);
    if (ride == nullptr) {
        // No ride to make: back to Idle rather than waiting for a fade that never starts.
        LogEx::E(Log::AI, "Transport: entered without its TransportData");
        steps::EndInIdle(owner, false);
        return;
    }
    // Marked before the fade starts, so a fade that ends at once cannot mark a monster that has
    // already left the state.
    if (ride->isDisappear) {
        if (Status* status = steps::StatusOf(owner)) status->isDisappear = true;
    }
    RenderEntity* render = steps::Render(owner);
    if (render == nullptr) return;
    engine::Ref<AIEntity> alive = steps::AI(owner);
    render->Fade(false, ride->disappearDelay,
                 [this, alive, ride] {
                     if (alive.Get() != nullptr) Arrive(*ride);
                 },
                 0.0f);
}

void Transport::Arrive(const TransportData& ride) {
    Monster* owner = monster();
    if (owner == nullptr || !owner->IsActivating()) return;
    PlaceAtExit(ride);
    if (ride.isDropAirUnit && owner->GetLocate() == LocateType::sky) {
        if (FlyController* fly = steps::Fly(owner)) fly->StopFlying();
    }
    if (!ride.completeFxId.empty()) {
        if (ParticleFx* fx = PoolFactory::GenerateFx(ride.completeFxId, EffectHolder(), true))
            fx->Activate(owner->position(), 0.0f);
    }
    RenderEntity* render = steps::Render(owner);
    if (render == nullptr) return;
    engine::Ref<AIEntity> alive = steps::AI(owner);
    render->Fade(true, ride.disappearDelay,
                 [this, alive] {
                     if (alive.Get() != nullptr) steps::EndInIdle(monster(), true);
                 },
                 0.0f);
}

void Transport::PlaceAtExit(const TransportData& ride) {
    Monster* owner = monster();
    engine::Transform& transform = owner->Owner()->Tf();
    if (ride.floor == -1) {
        transform.SetPosition(ride.targetPos);
        return;
    }
    const LocateType locate = owner->GetLocate();
    if (locate != LocateType::land && locate != LocateType::sky) return;
    const FloorFinder* floors = steps::Floors();
    if (floors == nullptr) return;  // logged; the monster stays where it is
    const MonsterBodyController* body = steps::Body(owner);
    const float width = body != nullptr ? body->Width() : 0.0f;
    const float y = locate == LocateType::land ? floors->GetFloorY(ride.floor)
                                               : floors->GetFloorFlyHeight(owner, ride.floor);
    transform.SetPosition(glm::vec3(ride.targetPos.x - kExitWidthRatio * width, y, 0.0f));
}

void Transport::DoExit() {
    Monster* owner = monster();
    if (RenderEntity* render = steps::Render(owner)) render->KillFadeTween();
    const TransportData* ride = DataAs<TransportData>();
    if (ride != nullptr && ride->isDisappear) {
        if (Status* status = steps::StatusOf(owner)) status->isDisappear = false;
    }
}

}  // namespace Fsm
