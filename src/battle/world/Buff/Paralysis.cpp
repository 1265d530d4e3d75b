// Buff::Paralysis: the trap's forced stun and its effect.
#include "battle/world/Buff/Paralysis.h"

#include <utility>

#include "app/pools/PoolFactory.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/world/Buff/BuffTargets.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"

namespace Buff {

namespace {

// Null while there is no stage manager or no holders; the effect is then requested with a null
// parent.
engine::Object* EffectHolder() {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? holders->fxHolder.Get() : nullptr;
}

}  // namespace

void Paralysis::Init(const Data& newData, RemovedCallback removed) {
    BuffBase::Init(newData, std::move(removed));
    _ownTrap = TrapOf(data);
}

void Paralysis::Activate() {
    BuffBase::Activate();
    Trap* trap = _ownTrap.Get();
    // Without a trap the buff still counts as activated, but shows no effect and stuns nothing.
    if (trap == nullptr) return;
    if (ParticleFx* made = PoolFactory::GenerateFx(fxId, EffectHolder(), false)) {
        const engine::Transform* body = trap->body();
        // A trap without a body transform shows the effect at its own object's position.
        made->Activate(body != nullptr ? body->Position() : trap->Owner()->Tf().Position(), 0.0f);
        fx = made;
    }
    if (TrapAI::TrapAIEntity* ai = trap->ai.Get()) ai->Transition(TrapAI::State::stun, true);
}

void Paralysis::DeActivate() {
    // The effect is recycled before the trap is looked at, so it goes away even if the trap no
    // longer exists. Clearing the reference keeps a repeated call from recycling it twice.
    if (ParticleFx* held = fx.Get()) held->Recycle();
    fx = nullptr;
    Trap* trap = _ownTrap.Get();
    if (trap != nullptr && trap->data.IsActivitable()) {
        if (TrapAI::TrapAIEntity* ai = trap->ai.Get()) ai->Transition(TrapAI::State::idle, true);
    }
    BuffBase::DeActivate();
}

}  // namespace Buff
