// Reaper: the grim reaper the reaper perk sends. Placed above a monster, it plays its strike once
// and returns to the "Skill" pool; its blow deals the monster's MaxHp as user-skill damage.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/Skill/Skill.h"
#include "engine/core/Ref.h"

class Monster;

class Reaper : public Skill {
public:
    static constexpr const char* kAttackAnim = "attack";
    static constexpr const char* kSkeletonPath = "Skeletons";

    engine::Ref<SkeletonAnimRenderer> render;
    std::string skeletonDataName = "skill_reaper";  // loaded on Init when the figure has none

    Reaper() = default;
    Reaper(const Reaper& other) : Skill(other), render(other.render), skeletonDataName(other.skeletonDataName) {}

    using Skill::Init;
    // The record of the id, the skeleton loaded and its renderer started (no event handler).
    void Init(const std::string& skillId) override;
    // Placed at pos; plays the strike once and recycles itself when it ends (at once when the
    // figure cannot play it).
    void Activate(glm::vec3 pos) override;
    // The blow: the monster's MaxHp as user-skill damage straight to the monster, then the perk's
    // extra sound.
    void Reap(Monster* monster);

    void OnDestroy() override;
};
