// BufMovSpd: the monster skill that speeds up the land monsters around its caster. From the
// skill record: range = Opt_1 (units), duration = Opt_2 (seconds of game time), power = OptInt
// (percent of speed added). Pooled in "Skill"; it recycles itself right after its burst.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"
#include "battle/world/Unit.h"

class Monster;
namespace engine {
class Object;
}

class BufMovSpd : public Skill {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Skill/BufMovSpd";

    BufMovSpd() = default;
    BufMovSpd(const BufMovSpd& other) = default;

    float range() const { return data.Opt_1; }
    float duration() const { return data.Opt_2; }
    float power() const { return static_cast<float>(data.OptInt); }

    // The base placement, then the burst.
    void Activate(glm::vec3 pos) override;
    // Every activating land monster within range of the caster (straight-line distance), except
    // the caster itself, gets a Timeout MovSpdUp from the caster and the row's hit effect over its
    // head; then the burst effect plays at the caster and the skill recycles itself.
    void Burst();
    void DeActivate() override { Skill::DeActivate(); }

    // Builds the template: the skill alone on its object.
    static void Build(engine::Object& root);

private:
    void ShowHitFx(Monster* monster, const std::string& fxId) const;
};
