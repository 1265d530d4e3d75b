// BeeBullet: the honeycomb rocket's bee. It first spreads out along a curve to a random point near
// its start, then flies straight at its target; when the target is lost it looks for the nearest
// monster around it (its row's lose-target rule SearchTarget).
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/Bullet/Bullet.h"
#include "engine/core/Ref.h"
#include "engine/text/EnumNames.h"

class BeeBullet : public Bullet {
public:
    enum class State : int32_t { Spread = 0, Tracking = 1 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, Spread, Tracking)

    // The spread point lies within this distance of the start (world units).
    static constexpr float kSpreadRadius = 5.0f;
    // A lost bee takes the nearest monster within this horizontal distance (world units).
    static constexpr float kSearchDistance = 5.0f;
    static constexpr const char* kSkinPrefix = "rank_";
    static constexpr const char* kFlyAnim = "attack";
    // Where the bee's skeleton data is loaded from.
    static constexpr const char* kSkeletonPath = "Skeletons";

    engine::Ref<SkeletonAnimRenderer> render;
    glm::vec3 randHomingPos{0.0f};  // the point it spreads to
    State state = State::Spread;
    std::string skineName;    // not read
    std::string beeAnimName;  // not read
    // The skeleton the template draws the bee with, loaded on the first flight.
    std::string skeletonDataName = "trap_bee";

    // The projectile's activation, then Spread towards a new random point, the skin of its level
    // ("rank_" and the level) and the flying animation, looped.
    void Activate(const BulletAffectData& affectData, glm::vec3 startPos, glm::vec3 endPoint,
                  Dir dir) override;
    // Spread: along the curve from the start to randHomingPos, t growing by speed per second, then
    // Tracking: straight at the target at 6 x speed, arriving within 0.001.
    void OverrideMove() override;
    // The nearest monster within kSearchDistance in x becomes the target; null when none.
    Unit* SearchTarget() override;

private:
    void LoadSkeleton();
    // The target's position, or the end point without a target.
    glm::vec3 TrackPoint() const;
};
