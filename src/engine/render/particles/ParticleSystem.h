// ParticleSystem: a simple particle emitter in the world: it emits over its duration (a rate and
// bursts), loops or not, and its particles fly, fall and fade; drawn as coloured squares, sorted
// like any renderer. Advanced in the frame's animation step, on scaled game time unless its
// settings ask for unscaled time.
//
// States: playing (emitting, or finishing a cycle that does not loop until its last particle dies),
// paused, stopped. Stop ends the emission at once (IsPlaying() turns false) while the particles
// already out live on, unless it also clears them. Playing on enable follows playOnAwake; disabling
// stops and clears. Play, Stop and Clear act on the systems of the children too unless told not to.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/particles/ParticleSettings.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
public:
    struct Particle {
        glm::vec3 position{0.0f};  // world units, or local ones when not in world space
        glm::vec3 velocity{0.0f};  // units per second
        float age = 0;             // seconds
        float lifetime = 1;        // seconds
        float size = 0.1f;         // units
        Color color;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    const ParticleSettings& Settings() const { return settings_; }
    // Takes effect for the particles emitted from now on. Given before the system first advanced
    // after being enabled, it also decides whether it plays on awake.
    void SetSettings(ParticleSettings settings);
    float Duration() const { return settings_.duration; }
    bool Loop() const { return settings_.loop; }
    bool PlayOnAwake() const { return settings_.playOnAwake; }

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits particles now, whatever the state.
    void Emit(int count);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return IsPlaying() && emitting_; }
    // Stopped and without particles.
    bool IsStopped() const { return !playing_ && particles_.empty(); }
    // Playing or with live particles (with children: any of the systems below too).
    bool IsAlive(bool withChildren = true) const;
    size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(time_); }

    // Advances by hand (tests); the frame does this by itself while enabled.
    void Advance(float seconds);

    void Submit(WorldDrawContext& context) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void ForSystems(bool withChildren, F&& act);
    void PlaySelf();
    void Spawn(int count);
    void Seed();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    RandomGenerator random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool awakePending_ = false;  // played on enable and not advanced yet
    double time_ = 0;            // seconds into the current cycle (negative during the start delay)
    double emitCarry_ = 0;       // particles owed by the rate, not yet emitted
    std::vector<bool> burstDone_;
};

}  // namespace engine
