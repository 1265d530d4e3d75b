// TaserLightning: the strike's animation, its hit on the target, and its template.
#include "battle/traps/Elemental/TaserLightning.h"

#include <string>

#include "battle/traps/Elemental/ElementalKit.h"
#include "battle/world/Logic_Battle.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/render/Color.h"
#include "engine/render/animator/Animator.h"
#include "engine/render/animator/AnimatorController.h"
#include "engine/render/particles/ParticleSystem.h"
#include "foundation/LogEx.h"

namespace {

// Waits in a state without a clip until the strike is played; the strike's clip calls the hit and
// the end by name.
engine::AnimatorControllerPtr StrikeController() {
    // Built on the first call and shared by all bolts. A failed build is kept as null too, so the
    // error is logged once and not for each template.
    static const engine::AnimatorControllerPtr controller = [] {
        // The hit comes at 0.125 seconds and the end at 0.375, so a third of the strike passes
        // before the damage. With no transitions, the bolt stays in Idle until Activate plays the
        // strike state.
        const engine::Json json = {
            {"defaultState", "Idle"},
            {"clips",
             {{"strike",
               {{"duration", TaserLightning::kEndTime},
                {"loop", false},
                {"events",
                 {{{"time", TaserLightning::kHitTime}, {"function", "OnAttack"}},
                  {{"time", TaserLightning::kEndTime}, {"function", "OnEndAttack"}}}}}}}},
            {"states",
             {{"Idle", engine::Json::object()}, {TaserLightning::kStrikeState, {{"clip", "strike"}}}}},
            {"transitions", engine::Json::array()}};
        std::string error;
        engine::AnimatorControllerPtr made =
            engine::AnimatorController::FromJson(json, "TaserLightning", &error);
        if (made == nullptr) LogEx::E(Log::Battle, "TaserLightning: its strike cannot be built: {0}", error);
        return made;
    }();
    return controller;
}

}  // namespace

// The handler names must match the function names in the strike clip's events, or the hit and the
// return to the pool would not be called.
void TaserLightning::OnCreate() {
    Skill::OnCreate();
    if (engine::Animator* animator = anim.Get()) {
        animator->AddEventHandler("OnAttack", this, &TaserLightning::OnAttack);
        animator->AddEventHandler("OnEndAttack", this, &TaserLightning::OnEndAttack);
    }
}

void TaserLightning::Activate(glm::vec3 pos) {
    Skill::Activate(pos);
    // Set after the base placement, so it replaces any scale the base left.
    SetLocalScale(glm::vec3(1.0f));
    if (engine::ParticleSystem* sparks = fx.Get()) sparks->Play(true);
    if (engine::Animator* animator = anim.Get()) animator->Play(kStrikeState);
}

void TaserLightning::DeActivate() {
    if (engine::ParticleSystem* sparks = fx.Get())
        sparks->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    Skill::DeActivate();
}

// The target is looked up at the hit, not at the start of the strike, because it may have gone in
// between. The record must be filled by Init before the strike plays, since damage, target, owner
// and stun time are all read from it here.
void TaserLightning::OnAttack() {
    Unit* target = data.target.Get();
    if (target == nullptr || ElementalKit::IsStageOver()) return;
    Logic_Battle* rules = Logic_Battle::In();
    rules->AffectDamage(target, ElementalKit::MeleeHit(data.damage, Owner(), GD::FxType::none));
    rules->AffectCC(CCKind::Stun, data.owner.Get(), target, data.duration, 0.0f);
}

// The clip's last event ends the bolt's life, so whoever threw it need not keep track of it.
void TaserLightning::OnEndAttack() {
    Recycle();
}

// The effect is set not to play on its own, which leaves its start to Activate. Settings are
// changed on a local copy and take effect through SetSettings.
TaserLightning* TaserLightning::Build(engine::Object& root) {
    auto* lightning = root.AddComponent<TaserLightning>();
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(StrikeController());
    lightning->anim = animator;

    engine::Object* sparksObject = engine::Object::Create("fx", &root);
    auto* sparks = sparksObject->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings settings = sparks->Settings();
    settings.loop = false;
    settings.playOnAwake = false;
    settings.spread = 360.0f;
    settings.startSpeed = engine::ParticleRange(1.5f, 3.0f);
    // At these speeds alone a spark flies between 0.225 units (1.5 for 0.15 seconds) and 0.9 units
    // (3.0 for 0.3).
    settings.startLifetime = engine::ParticleRange(0.15f, 0.3f);
    settings.startSize = engine::ParticleRange(0.08f, 0.16f);
    settings.startColors = {engine::Color::FromRgba8(255, 250, 140), engine::Color::FromRgba8(150, 220, 255)};
    settings.rateOverTime = 60.0f;
    settings.radius = 0.3f;
    sparks->SetSettings(settings);
    lightning->fx = sparks;
    return lightning;
}
