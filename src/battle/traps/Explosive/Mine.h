// Mine: a one-shot trap that arms when a monster comes near, flashes red for its fuse and blows the
// monsters in its area up and away from it, then recycles itself.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/physics/LayerMask.h"

class SkeletonAnimRenderer;

class Mine : public Trap {
public:
    // The thrown monster's time in its Explode state (seconds) and the flashes of the fuse.
    static constexpr float kExplodeDuration = 0.5f;
    static constexpr float kFuseFlashes = 15.0f;
    static constexpr float kFuseFlashPeriod = 1.0f;

    engine::LayerMask layerMask = engine::LayerMask::Of(0);  // the monsters' layer; the template's burst area tests it
    bool isOnSwitch = false;                                 // armed: the fuse is burning
    float switchBurstDelay = 0.5f;                           // the fuse, seconds of game time
    float powerY = 12.0f;                                    // upward throw, units per second

    Mine() = default;
    Mine(const Mine& other)
        : Trap(other), layerMask(other.layerMask), switchBurstDelay(other.switchBurstDelay), powerY(other.powerY) {}

    // The base, a full counter, the figure tinted white at once, disarmed, idle (forced).
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // Disarmed and the fuse's tint tween killed (it bursts nothing), then the base.
    void DeActivate() override;
    // idle (charge, then CheckAction), stun (the counter and a burning fuse left alone) and die (a
    // burning fuse put out: nothing bursts after the stage's end).
    void SetAIState() override;

    // Arms once: not armed yet, a full counter and an activating monster in the zone.
    void CheckAction();
    // Lights the fuse: the tint flashes to red over switchBurstDelay, then Burst.
    void OnSwitch();
    // Every monster carried by a collider of the burst area takes the trap's damage and, still
    // activating, is thrown up and away from the mine; then the effect, the sound and Recycle,
    // also over an empty area. Once per activation.
    void Burst();
    // The row's actionFx at the body and its sfxHit.
    virtual void BurstFx();

    // The throw of a monster at monsterX by a mine at mineX: to the left (-power) when the mine
    // stands to its right, else to the right; upwards by powerY.
    glm::vec2 ThrowPower(float mineX, float monsterX, float power) const;

private:
    SkeletonAnimRenderer* Figure() const;
    bool IsFuseLive(uint32_t fuse) const { return fuse == _fuse && isOnSwitch && !_halted && !isRecycled; }

    bool _halted = false;  // entered die since activation
    uint32_t _fuse = 0;    // the lit fuse's number; a fuse put out or relit no longer matches
};
