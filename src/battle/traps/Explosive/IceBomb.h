// IceBomb: a trap that bursts as soon as it is built and freezes everything around it, then
// recycles itself.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class IceBomber;

class IceBomb : public Trap {
public:
    // The name of the pending burst (a timed call of game time).
    static constexpr const char* kBurst = "Burst";

    engine::Ref<IceBomber> iceBomber;  // on the template

    IceBomb() = default;
    IceBomb(const IceBomb& other);

    // The base, then the burst, held back to the next frame: the build puts the bomb on its tile
    // and among the stage's units after activating it, and a bomb gone back to its pool in the
    // meantime would be placed and counted while pooled.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // A burst still pending is dropped, then the base.
    void DeActivate() override;
    // idle and stun without actions, and die (a pending burst dropped: nothing freezes after the
    // stage's end).
    void SetAIState() override;

    // The bomber's blast with the trap's damage and Frozen stat, the row's actionFx at the body
    // (no sound), then Recycle. Once per activation.
    void Burst();

    // The freeze, seconds: the trap's Frozen stat.
    float _frozenDuration() const;

private:
    bool _halted = false;  // entered die since activation
};
