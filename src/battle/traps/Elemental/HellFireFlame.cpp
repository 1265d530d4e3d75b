// HellFireFlame: the flame's look, and its template.
#include "battle/traps/Elemental/HellFireFlame.h"

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/particles/ParticleSystem.h"

// Shows a stream of particles for as long as the skill is active and deals no damage itself. Build
// makes the template with an effect that does not start on its own, Activate plays it after the
// base placement, and DeActivate clears it so that a reused flame starts without old particles.
void HellFireFlame::Activate(glm::vec3 pos) {
    Skill::Activate(pos);
    if (engine::ParticleSystem* system = fx.Get()) system->Play(true);
}

void HellFireFlame::DeActivate() {
    if (engine::ParticleSystem* system = fx.Get())
        system->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    Skill::DeActivate();
}

HellFireFlame* HellFireFlame::Build(engine::Object& root) {
    auto* flame = root.AddComponent<HellFireFlame>();
    engine::Object* pour = engine::Object::Create("fx", &root);
    auto* system = pour->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings settings = system->Settings();
    settings.loop = true;
    settings.playOnAwake = false;
    settings.direction = -90.0f;  // down onto the tile below
    settings.spread = 25.0f;
    settings.startSpeed = engine::ParticleRange(3.0f, 4.5f);
    // At these speeds alone a particle travels from 1.5 units (3.0 for 0.5 seconds) to 3.6 units
    // (4.5 for 0.8).
    settings.startLifetime = engine::ParticleRange(0.5f, 0.8f);
    settings.startSize = engine::ParticleRange(0.2f, 0.35f);
    settings.startColors = {engine::Color::FromRgba8(255, 120, 40), engine::Color::FromRgba8(200, 40, 20)};
    settings.rateOverTime = 45.0f;
    settings.radius = 0.15f;
    settings.worldSpace = false;
    system->SetSettings(settings);
    flame->fx = system;
    return flame;
}
