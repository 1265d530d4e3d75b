// ParticleSettings: how a particle system emits and what its particles do: the emission cycle
// (duration, loop, delay), the start values of each particle (drawn between a least and a most
// value), its motion (speed in a cone, gravity) and its look (colours, size, fading).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/render/Color.h"

namespace engine {

struct ParticleRange {
    float min = 0;
    float max = 0;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}
    ParticleRange(float least, float most) : min(least), max(most) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into each emission cycle
    int count = 0;
};

struct ParticleSettings {
    float duration = 1.0f;  // seconds of one emission cycle
    bool loop = true;       // cycles again after the duration
    bool playOnAwake = true;
    float startDelay = 0.0f;                         // seconds before the first cycle
    ParticleRange startLifetime{1.0f};               // seconds
    ParticleRange startSpeed{2.0f};                  // units per second
    ParticleRange startSize{0.1f};                   // units (each side of the square drawn)
    std::vector<Color> startColors{Color::White()};  // each particle takes one of them
    float gravity = 0.0f;                            // units per second per second, pulling towards -y
    float rateOverTime = 10.0f;                      // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    float direction = 90.0f;  // degrees (90: up) of the cone's axis
    float spread = 360.0f;    // degrees: the cone's full width (360: every way)
    float radius = 0.0f;      // units: particles start anywhere within this circle
    bool worldSpace = true;   // particles stay where they were emitted when the system moves
    bool unscaledTime = false;
    bool fadeOut = true;   // alpha falls to 0 over a particle's life
    float endSize = 1.0f;  // size at the end of a life, times the start size
    uint32_t seed = 0;     // 0: a seed of its own per system

    // Reads {"duration", "loop", "playOnAwake", "startDelay", "startLifetime", "startSpeed",
    // "startSize" (a number or [least, most]), "startColors" (colour codes), "gravity", "rate",
    // "bursts" ([{"time", "count"}]), "maxParticles", "direction", "spread", "radius",
    // "worldSpace", "unscaledTime", "fadeOut", "endSize", "seed"}; absent fields keep their
    // defaults. nullopt with `error` for anything that is not that.
    static std::optional<ParticleSettings> FromJson(const Json& json, std::string* error = nullptr);
};

}  // namespace engine
