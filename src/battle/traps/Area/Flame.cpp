// Flame: the jet's look, and its template.
#include "battle/traps/Area/Flame.h"

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/particles/ParticleSystem.h"

// Shows a looping jet from the moment the skill is placed until it is taken back.
// FlameThrower::OnFire calls Flip after this, so the scale reset here clears an earlier use's
// mirroring without undoing the current one.
void Flame::Activate(glm::vec3 pos) {
    Skill::Activate(pos);
    SetLocalScale(glm::vec3(1.0f));
    if (engine::ParticleSystem* jet = fx.Get()) jet->Play(true);
}

void Flame::DeActivate() {
    // Clearing as well as stopping keeps old particles from showing when the pooled skill is used
    // again.
    if (engine::ParticleSystem* jet = fx.Get())
        jet->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    Skill::DeActivate();
}

Flame* Flame::Build(engine::Object& root) {
    auto* flame = root.AddComponent<Flame>();
    engine::Object* jet = engine::Object::Create("fx", &root);
    jet->Tf().SetLocalPosition(glm::vec3(0.8f, 0.0f, 0.0f));
    auto* system = jet->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings settings = system->Settings();
    settings.loop = true;
    settings.playOnAwake = false;
    settings.direction = 0.0f;  // along +x; a flipped skill mirrors it
    settings.spread = 30.0f;
    // By speed times life a particle flies between 3 x 0.4 = 1.2 and 4 x 0.6 = 2.4 units. From the
    // jet's 0.8 offset that ends at most 3.2 units from the skill's root, which roughly matches
    // the thrower's zone.
    settings.startSpeed = engine::ParticleRange(3.0f, 4.0f);
    settings.startLifetime = engine::ParticleRange(0.4f, 0.6f);
    settings.startSize = engine::ParticleRange(0.15f, 0.3f);
    settings.startColors = {engine::Color::FromRgba8(255, 145, 75), engine::Color::FromRgba8(240, 112, 58)};
    settings.rateOverTime = 40.0f;
    // Particles live in the jet's own space, so the Flip that follows Play also turns those
    // already out.
    settings.worldSpace = false;
    system->SetSettings(settings);
    flame->fx = system;
    return flame;
}
