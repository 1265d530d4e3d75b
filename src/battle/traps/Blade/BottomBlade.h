// BottomBlade: a blade that sweeps its zone each time its counter fills, monsters there or not.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"

class BottomBlade : public Trap {
public:
    // The action effect's size at each struck monster, and how far towards it from the trap's
    // body it shows (units).
    static constexpr float kFxScale = 0.7f;
    static constexpr float kFxReach = 0.6f;

    BottomBlade() = default;
    BottomBlade(const BottomBlade& other) : Trap(other) {}

    // The base, a full counter and idle (forced).
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // idle (charge, then sweep), stun and die.
    void SetAIState() override;

    // The sweep: each activating monster of the zone that passes the filter takes the trap's
    // damage and shows the row's action effect between the blade and itself.
    void Burst();

    bool halted() const { return _halted; }

protected:
    // The row's action effect of one struck monster.
    virtual void PlayActionFx(const std::string& fxId, glm::vec3 pos, float scale);

private:
    bool _halted = false;  // entered die since activation
};
