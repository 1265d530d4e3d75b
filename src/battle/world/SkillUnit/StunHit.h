// StunHit: the skill unit that strikes its monster's current trap target and paralyses it. From
// the record: OptInt = damage in percent of the owner's attack, Opt_1 = paralysis (seconds).
// Pooled in "Skill"; it recycles itself within its activation.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"

class Monster;
class Trap;
namespace engine {
class Object;
}

class StunHit : public Skill {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Skill/StunHit";

    StunHit() = default;
    StunHit(const StunHit& other) = default;

    // The base placement, then the hit.
    void Activate(glm::vec3 position) override;
    // When the owner's monster has a live target: the damage, then the paralysis (only while the
    // trap still stands), then the row's burst effect at the trap's body. Recycles itself always.
    void Hit();

    static void Build(engine::Object& root);

protected:
    // The trap the monster's behaviour is after, or null.
    virtual Trap* TargetOf(const Monster& monster) const;
};
