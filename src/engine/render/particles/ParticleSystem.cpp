// Particle emission, motion and drawing.
#include "engine/render/particles/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/render/particles/ParticleSystemStepper.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Covers rounding in summed frame times, both for particles and for seconds: at rate 10, six steps
// of 1/60 s may add up to 0.9999999 and must still count as one particle.
constexpr double kEmitSlack = 1e-6;

// Returns the value before the add, so the first caller gets 0x9a27 and the next 0x1385e. The
// atomic add keeps two callers from getting the same number.
uint32_t NextSeed() {
    static std::atomic<uint32_t> next{0x9a27u};
    return next.fetch_add(0x9e37u);
}

}  // namespace

// Only the settings are copied. The copy starts stopped, without particles and unseeded, so it
// seeds its own generator when first played or told to emit.
ParticleSystem::ParticleSystem(const ParticleSystem& other) : Renderer(other), settings_(other.settings_) {}

void ParticleSystem::SetSettings(ParticleSettings settings) {
    settings_ = std::move(settings);
    // The generator is seeded anew at the next start or Emit; a system already playing goes on
    // with its present sequence until then.
    seeded_ = false;
    burstDone_.assign(settings_.bursts.size(), false);
    // Settings given right after the component was added decide whether it plays on awake.
    if (awakePending_) {
        // PlaySelf does nothing on a playing system, so it must be stopped first for the new delay
        // and seed to count.
        Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        if (settings_.playOnAwake) {
            PlaySelf();
            // PlaySelf has just cleared this flag. Setting it again lets another SetSettings
            // before the first step restart the system too.
            awakePending_ = true;
        }
    }
}

void ParticleSystem::Seed() {
    if (seeded_) return;
    random_.Seed(settings_.seed != 0 ? settings_.seed : NextSeed());
    seeded_ = true;
}

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& act) {
    // This branch does not touch the owner; the one below calls through Owner() and so needs one.
    if (!withChildren) {
        act(*this);
        return;
    }
    for (ParticleSystem* system : Owner()->GetComponentsInChildren<ParticleSystem>(false))
        act(*system);
}

// Resumes a paused system with its clock untouched, leaves a playing one alone, and otherwise
// starts a new first cycle. Particles left from an earlier run are kept.
void ParticleSystem::PlaySelf() {
    awakePending_ = false;
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    Seed();
    playing_ = true;
    emitting_ = true;
    // The delay is a negative clock: with a startDelay of 0.5, emission begins once time_ has
    // climbed from -0.5 to 0.
    time_ = -static_cast<double>(settings_.startDelay);
    emitCarry_ = 0;
    burstDone_.assign(settings_.bursts.size(), false);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        // A stopped system must not become paused: Advance would freeze its remaining particles,
        // and the next Play would only lift the pause instead of starting it.
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& s) {
        s.awakePending_ = false;
        s.playing_ = false;
        s.paused_ = false;
        s.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    // Emit may come before any Play, so the generator may still need its seed.
    Seed();
    Spawn(count);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren || !Owner()) return false;
    for (const ParticleSystem* system : Owner()->GetComponentsInChildren<ParticleSystem>(false)) {
        if (system->playing_ || !system->particles_.empty()) return true;
    }
    return false;
}

void ParticleSystem::Spawn(int count) {
    // Particles beyond the room are dropped, not owed: with 995 of 1000 alive, a count of 20 gives
    // 5. The room is negative if the limit was lowered below the live count.
    const int room = settings_.maxParticles - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    // In local space particles start around zero, and Submit applies the system's transform when
    // drawing.
    const glm::vec3 origin = settings_.worldSpace && Owner() ? Tf().Position() : glm::vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        // The order of the random draws below decides what a fixed seed looks like; moving or
        // adding one changes every such effect.
        Particle p;
        // Half the spread falls on either side: direction 90 with spread 30 gives 75 to 105
        // degrees.
        const float angle =
            (settings_.direction + random_.Range(-0.5f, 0.5f) * settings_.spread) * kPi / 180.0f;
        const glm::vec3 direction(std::cos(angle), std::sin(angle), 0.0f);
        glm::vec3 offset(0.0f);
        if (settings_.radius > 0) {
            const glm::vec2 inside = random_.InsideUnitCircle() * settings_.radius;
            offset = glm::vec3(inside, 0.0f);
        }
        p.position = origin + offset;
        p.velocity = direction * random_.Range(settings_.startSpeed.min, settings_.startSpeed.max);
        // The floor keeps Submit from dividing an age by a zero lifetime.
        p.lifetime =
            std::max(0.001f, random_.Range(settings_.startLifetime.min, settings_.startLifetime.max));
        p.size = random_.Range(settings_.startSize.min, settings_.startSize.max);
        p.color = settings_.startColors.empty()
                      ? Color::White()
                      : settings_.startColors[static_cast<size_t>(
                            random_.Range(0, static_cast<int32_t>(settings_.startColors.size())))];
        particles_.push_back(p);
    }
}

// Moves and removes the old particles before emitting, so new ones are first shown at age 0 where
// they started. Motion does not depend on playing_, which is why particles outlive a Stop.
void ParticleSystem::Advance(float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    awakePending_ = false;
    const double dt = seconds;
    // The particles already out.
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so from rest with gravity 10 a step of 0.1 s moves a
        // particle by -0.1.
        p.velocity.y -= settings_.gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
        double from = time_;
        double to = time_ + dt;
        const double duration = std::max(0.0, static_cast<double>(settings_.duration));
        // Cycle by cycle, so that a long frame of a looping system emits every cycle it covered.
        for (int guard = 0; guard < 100 && emitting_; ++guard) {
            const double end = std::min(to, duration);
            if (end > std::max(0.0, from)) {
                // Time before 0 is start delay and earns nothing: from -0.1 to 0.2 at rate 10 owes
                // two particles. The fraction left over waits in emitCarry_ for the next step.
                emitCarry_ += (end - std::max(0.0, from)) * settings_.rateOverTime;
                const int whole = static_cast<int>(std::floor(emitCarry_ + kEmitSlack));
                emitCarry_ -= whole;
                Spawn(whole);
            }
            for (size_t i = 0; i < settings_.bursts.size(); ++i) {
                // The marks make each burst fire once per cycle, and a negative clock holds all of
                // them back.
                if (burstDone_[i] || settings_.bursts[i].time > end + kEmitSlack || to < 0) continue;
                burstDone_[i] = true;
                Spawn(settings_.bursts[i].count);
            }
            if (to + kEmitSlack < duration) {
                time_ = to;
                break;
            }
            if (!settings_.loop) {
                emitting_ = false;
                time_ = duration;
                break;
            }
            // Next cycle.
            to -= duration;
            from = 0;
            time_ = to;
            burstDone_.assign(settings_.bursts.size(), false);
            // A cycle without length uses up no time, so one round per step has to do.
            if (duration <= 0) break;
        }
    }
    // A cycle that does not loop ends with its last particle.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Submit(WorldDrawContext& context) const {
    if (particles_.empty()) return;
    const glm::mat4 toScreen =
        settings_.worldSpace ? context.worldToScreen : context.worldToScreen * Tf().LocalToWorld();
    // The screen length of one unit along x; the zero w leaves out the translation. Squares take
    // this scale but stay upright on screen.
    const float unit = glm::length(glm::vec2(toScreen * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)));
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color color = p.color;
        if (settings_.fadeOut) color.a *= 1.0f - life;
        if (color.a <= 0.0f) continue;
        // With endSize 0.5, a particle halfway through its life is drawn at 0.75 of its start
        // size.
        const float half = 0.5f * unit * p.size * (1.0f + (settings_.endSize - 1.0f) * life);
        const glm::vec2 centre(toScreen * glm::vec4(p.position, 1.0f));
        // Faded particles are skipped, so the first index comes from the vertices written, not
        // from the particle's position in the list.
        const uint32_t first = static_cast<uint32_t>(vertices.size());
        vertices.push_back({centre + glm::vec2(-half, -half), color, glm::vec2(0.0f)});
        vertices.push_back({centre + glm::vec2(-half, half), color, glm::vec2(0.0f)});
        vertices.push_back({centre + glm::vec2(half, half), color, glm::vec2(0.0f)});
        vertices.push_back({centre + glm::vec2(half, -half), color, glm::vec2(0.0f)});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(first + k);
    }
    if (!indices.empty()) context.list.AddMesh(context.state, vertices, indices);
}

void ParticleSystem::OnEnable() {
    ParticleSystemStepper::Get().Add(*this);
    if (settings_.playOnAwake) {
        PlaySelf();
        // Must follow PlaySelf, which clears the flag.
        awakePending_ = true;
    }
}

void ParticleSystem::OnDisable() {
    if (ParticleSystemStepper* stepper = ParticleSystemStepper::Find()) stepper->Remove(*this);
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace engine
