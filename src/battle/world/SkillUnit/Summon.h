// Summon: the skill unit that brings out monsters at its summoner and throws them across the
// floor in a fan from left to right. From the record: OptString = the Monster-table id to
// summon, OptInt = how many. Pooled in "Skill"; it recycles itself within its activation.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"

namespace engine {
class Object;
}

class Summon : public Skill {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Skill/Summon";
    // Width (units per second of horizontal throw speed) the summons fan out over; the last one
    // always gets half of it to the right.
    static constexpr float kSpreadXDistance = 6.5f;
    // Seconds a summon stays thrown before it walks.
    static constexpr float kThrowDuration = 0.5f;

    float spreadXDistance = kSpreadXDistance;  // kept for the template; the throw uses the constant
    float jumpPower = 9.0f;                    // upward speed of the throw, units per second

    Summon() = default;
    Summon(const Summon& other) = default;

    const std::string& summonId() const { return data.OptString; }
    int32_t count() const { return data.OptInt; }

    // The base placement, then the spawn.
    void Activate(glm::vec3 position) override;
    // Brings out count() monsters of summonId() at the unit's position, at the summoner's level,
    // registers and throws each; then recycles itself. A summoner that is not a monster or an id
    // the Monster table lacks summons nothing (logged).
    void Spawn();

    // The horizontal throw speed of summon i of count: 6.5 / count x (i + 1) - 3.25.
    static float ThrowX(int32_t index, int32_t count);

    // Builds the template: the skill alone on its object.
    static void Build(engine::Object& root);
};
