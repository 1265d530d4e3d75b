// LowestHeal: the skill unit that heals the most wounded monster around its owner. From the
// record: OptInt = percent of max HP before the grade balance, Opt_1 = search radius (units).
// Pooled in "Skill"; it recycles itself within its activation.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"

class Monster;
namespace engine {
class Object;
}

class LowestHeal : public Skill {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Skill/LowestHeal";

    LowestHeal() = default;
    LowestHeal(const LowestHeal& other) = default;

    float power() const { return static_cast<float>(data.OptInt); }
    float range() const { return data.Opt_1; }

    // The base placement, then the burst.
    void Activate(glm::vec3 position) override;
    // Heals the monster FindLowest gives by power() percent times its grade's heal balance and
    // shows the row's hit effect on its body; then recycles itself.
    void Burst();
    // Among the monsters within range() of the owner (the owner included), the one of the lowest
    // HP ratio below 1, the earlier one on ties; null when every one is at full health.
    Monster* FindLowest() const;

    static void Build(engine::Object& root);
};
