// VenomEruptor: the trap that poisons every monster entering its zone, and again every monster
// still inside each time its action counter fills. The poison is renewed, never stacked.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class Monster;
namespace engine {
class ParticleSystem;
}

class VenomEruptor : public Trap {
public:
    // The looping venom cloud of the template; may be missing.
    engine::Ref<engine::ParticleSystem> fxVenom;

    VenomEruptor() = default;
    VenomEruptor(const VenomEruptor& other) = default;

    // The base, then a full counter, idle and the zone's enter callback.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // idle (venom cloud on; charge, then poison), stun (cloud stopped and cleared) and die.
    void SetAIState() override;

    // Poisons every activating monster in the zone.
    void Burst();
    // A monster that takes buffs gets this trap's poison: its damage every tick for the row's
    // first option in seconds. A second poisoning by this trap renews that source; another trap
    // adds its own source to the same poison, and only the strongest ticks.
    void SetVenomDebuff(Monster* monster);
    void OnEnterZone(Monster* monster) { SetVenomDebuff(monster); }

    // Seconds between two poison ticks.
    float dmgTick() const { return _dmgTick; }

private:
    float _dmgTick = 1.0f;
};
