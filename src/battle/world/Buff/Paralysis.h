// Buff::Paralysis: a trap stunned by a monster's attack, for the stun's duration. The trap's
// behaviour is held in its stun state under a stun effect and goes back to idle at the end,
// unless the trap can no longer act (worn out or destroyed meanwhile).
#pragma once

#include <string>

#include "app/effects/ParticleFx.h"
#include "battle/traps/Trap.h"
#include "battle/world/Buff/BuffBase.h"
#include "engine/core/Ref.h"

namespace Buff {

class Paralysis : public BuffBase {
public:
    static constexpr const char* kFxId = "fx_monster211_skill_stun";

    std::string fxId = kFxId;
    engine::Ref<ParticleFx> fx;

    Paralysis() = default;
    Paralysis(const Paralysis& other) : BuffBase(other), fxId(other.fxId) {}

    // The base Init, then the trap looked up on the target.
    void Init(const Data& newData, RemovedCallback removed) override;
    // isActivated; the stun effect at the trap's body; the trap's behaviour forced into stun.
    void Activate() override;
    // The effect recycled; a trap that can still act is forced back to idle; isActivated cleared.
    void DeActivate() override;

    Trap* ownTrap() const { return _ownTrap.Get(); }

private:
    engine::Ref<Trap> _ownTrap;
};

}  // namespace Buff
