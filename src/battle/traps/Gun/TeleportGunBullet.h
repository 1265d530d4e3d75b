// TeleportGunBullet: the teleport gun's shot. It hits only its own target and, by its chance, sends
// a common monster that carries no treasure up to a point at the top of the map.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "battle/traps/Bullet/Bullet.h"

class Monster;

class TeleportGunBullet : public Bullet {
public:
    // The sound of a monster sent away.
    static constexpr const char* kTeleportSfx = "45040";
    // Where the monster is sent: x drawn in this range, at this height (world units).
    static constexpr float kTargetMinX = -4.9f;
    static constexpr float kTargetMaxX = 0.0f;
    static constexpr float kTargetY = 9.0f;
    static constexpr float kDisappearDelay = 0.2f;  // seconds
    static constexpr float kAppearDelay = 1.0f;     // seconds

    std::string teleportFxId = "fx_trap029_teleport";
    int32_t _transportRatio = 0;  // percent, set by the gun after each activation

    // Faces the end point (no angle offset).
    void LinearLookAt(glm::vec3 endPoint) override { _LookTarget(endPoint, 0.0f); }
    // Once per flight, and only on its own target while it is activating: the damage and the try to
    // send it away, then the burst and the hit sound. It recycles itself in every case.
    void Hit(Unit* colUnit) override;
    // True when it sent the monster away: an activating monster of grade 1 or less without treasure,
    // and a roll of _transportRatio percent.
    bool TryTeleport(Monster* monster);
};
