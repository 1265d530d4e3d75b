// IceMine: a one-shot trap that, charged and with a monster near, lights a short fuse and freezes
// the monsters in its area, then recycles itself. A stun puts the fuse out.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/physics/LayerMask.h"

class IceMine : public Trap {
public:
    engine::LayerMask layerMask = engine::LayerMask::Of(0);  // the monsters' layer; the template's burst area tests it
    float burstDelay = 0.5f;  // the fuse, seconds of game time
    float burstTick = 0.0f;   // fuse time elapsed

    IceMine() = default;
    IceMine(const IceMine& other) : Trap(other), layerMask(other.layerMask), burstDelay(other.burstDelay) {}

    // The base, a full counter and idle (forced).
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // idle (charge, then TryAction), attack (the fuse burns on game time, then Burst), stun and die.
    void SetAIState() override;

    // Charged and a monster activating in the zone: into attack, the counter emptied.
    void TryAction();
    // Every monster carried by a collider of the burst area takes the trap's damage (an ice hit)
    // and, still activating, is frozen for the trap's Frozen stat whatever its resistance; then the
    // combat rules' freeze with resistance and buff. Then the effect, the sound and Recycle, also
    // over an empty area. Once per activation.
    void Burst();
    // The row's actionFx at the body and its sfxHit.
    virtual void BurstFx();

    // The freeze, seconds: the trap's Frozen stat.
    float _frozenDuration() const;
};
