// TrapActionCounter: a trap's attack cooldown. It charges from empty to full at the trap's attack
// speed in game time; kinds wait until it is full, then act.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Trap;

class TrapActionCounter : public engine::Component {
public:
    float maxDelay = 1.0f;  // a full charge, in charge units (seconds at AtkSpd 1)
    float delay = 0.0f;

    TrapActionCounter() = default;
    TrapActionCounter(const TrapActionCounter& other)
        : engine::Component(other), maxDelay(other.maxDelay), delay(other.delay), trap_(other.trap_) {}

    Trap* trap() const { return trap_.Get(); }
    void Init(Trap* owner) { trap_ = owner; }
    void Activate() {}
    void DeActivate() {}
    void Fin() {}

    bool isReady() const { return delay >= maxDelay; }
    void SetFull() { delay = maxDelay; }
    void SetEmpty() { delay = 0.0f; }
    void SetHalf() { delay = maxDelay * 0.5f; }
    void SetPercent(float p) { delay = maxDelay * p; }
    // Seconds of game time of one full charge from empty: 1 / AtkSpd; 0 when AtkSpd is not above 0
    // (such a trap never charges).
    float GetDuration() const;
    // Adds the game-speed frame time times AtkSpd while not above the maximum (so delay may end
    // up one frame's charge above it). The argument is not used.
    void Charge(float speed = 1.0f);

private:
    engine::Ref<Trap> trap_;
};
