// Fan: the wind's look, and its template.
#include "battle/traps/Push/Fan.h"

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/particles/ParticleSystem.h"

// Playing and stopping the gusts frames the base skill's own calls: the base is activated before
// the effect starts, and the effect is cleared before the base is deactivated. A missing particle
// system leaves a skill that works but shows nothing.
void Fan::Activate(glm::vec3 pos) {
    Skill::Activate(pos);
    SetLocalScale(glm::vec3(1.0f));
    if (engine::ParticleSystem* gusts = fx.Get()) gusts->Play(true);
}

void Fan::DeActivate() {
    if (engine::ParticleSystem* gusts = fx.Get())
        gusts->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    Skill::DeActivate();
}

Fan* Fan::Build(engine::Object& root) {
    auto* fan = root.AddComponent<Fan>();
    engine::Object* gusts = engine::Object::Create("fx", &root);
    gusts->Tf().SetLocalPosition(glm::vec3(0.3f, 0.0f, 0.0f));
    auto* system = gusts->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings settings = system->Settings();
    settings.loop = true;
    // The gusts wait for Activate, so building the template starts nothing.
    settings.playOnAwake = false;
    settings.direction = 0.0f;  // along +x; a flipped skill mirrors it
    settings.spread = 12.0f;
    settings.startSpeed = engine::ParticleRange(4.0f, 5.5f);
    settings.startLifetime = engine::ParticleRange(0.6f, 0.8f);
    settings.startSize = engine::ParticleRange(0.05f, 0.12f);
    settings.startColors = {engine::Color::FromRgba8(230, 245, 255), engine::Color::FromRgba8(190, 220, 240)};
    // At 30 a second and 0.6 to 0.8 seconds of life, about 18 to 24 particles are alive at once.
    settings.rateOverTime = 30.0f;
    settings.worldSpace = false;
    // The settings above are a local copy; they reach the system only through this call.
    system->SetSettings(settings);
    fan->fx = system;
    return fan;
}
