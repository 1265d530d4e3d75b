// SelfHeal: the skill unit that heals its own monster by a share of its maximum hit points, with
// no grade balance. From the record: OptInt = percent of the owner's max HP. Pooled in "Skill";
// it recycles itself within its activation.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"

namespace engine {
class Object;
}

class SelfHeal : public Skill {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Skill/SelfHeal";

    SelfHeal() = default;
    SelfHeal(const SelfHeal& other) = default;

    float power() const { return static_cast<float>(data.OptInt); }

    // The base placement, then the burst.
    void Activate(glm::vec3 position) override;
    // The owner's monster recovers power() percent of its max HP and the row's burst effect plays
    // at the unit; without a monster nothing happens. Recycles itself either way.
    void Burst();

    static void Build(engine::Object& root);
};
