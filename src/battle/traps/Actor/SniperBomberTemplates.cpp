// SniperBomberTemplates: the reticle with its muzzle flash, the bomber's figure, and the bomb with
// its blast circle.
#include "battle/traps/Actor/SniperBomberTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/Actor/BomberMan.h"
#include "battle/traps/Actor/BomberManBullet.h"
#include "battle/traps/Actor/Sniper.h"
#include "battle/world/BattleLayers.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Color.h"
#include "engine/render/PlaceholderRecipe.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/skeleton/SkeletonAnimation.h"

namespace {

engine::SpritePtr ReticleLook() {
    engine::PlaceholderRecipe recipe;
    recipe.shape = engine::PlaceholderShape::Circle;
    // 90 pixels at 100 per unit make a disc 0.9 units across. The nearly clear fill leaves the
    // monster under it visible.
    recipe.size = {SniperBomberTemplates::kReticlePixels, SniperBomberTemplates::kReticlePixels};
    recipe.fill = engine::Color(1.0f, 0.2f, 0.2f, 0.15f);
    recipe.outline = engine::Color::FromRgba8(230, 40, 40);
    recipe.outlineWidth = 4.0f;
    recipe.shade = false;
    recipe.label = std::string(1, '+');  // one char; a literal assignment trips a false -Wrestrict at -O2
    recipe.labelColor = engine::Color::FromRgba8(230, 40, 40);
    return engine::Sprite::FromPlaceholder("SniperReticle", recipe);
}

// The root carries the aimed position, which the drift and the follow move. The two children only
// draw, and Sniper reaches them through the refs set here, so a part without its ref would never
// be faded or played.
void BuildSniper(engine::Object& root) {
    auto* sniper = root.AddComponent<Sniper>();
    // The reticle is a child so that its recoil shake leaves the aimed position alone.
    engine::Object* aim = engine::Object::Create("aim", &root);
    auto* reticle = aim->AddComponent<engine::SpriteRenderer>();
    reticle->SetSprite(ReticleLook());
    sniper->renderAim = reticle;

    // A sibling of the reticle and not its child, so the flash neither shakes nor fades with it.
    engine::Object* flash = engine::Object::Create("fxShot", &root);
    auto* system = flash->AddComponent<engine::ParticleSystem>();
    // A local copy: the changes below take effect only through SetSettings.
    engine::ParticleSettings settings = system->Settings();
    // One burst for each Play, which ShotCo calls at the shot; nothing shows when the template is
    // instantiated.
    settings.loop = false;
    settings.playOnAwake = false;
    // With the rate of 150 per second below, 0.1 s gives about 15 sparks. The longest lives 0.3 s,
    // so the flash is gone after some 0.4 s, within the 0.8 s pause that follows a shot.
    settings.duration = 0.1f;
    settings.spread = 360.0f;
    settings.startSpeed = engine::ParticleRange(2.0f, 4.0f);
    settings.startLifetime = engine::ParticleRange(0.15f, 0.3f);
    settings.startSize = engine::ParticleRange(0.08f, 0.16f);
    settings.startColors = {engine::Color::FromRgba8(255, 230, 140), engine::Color::FromRgba8(255, 160, 60)};
    settings.rateOverTime = 150.0f;
    system->SetSettings(settings);
    sniper->fxShot = system;
}

void BuildBomberMan(engine::Object& root) {
    auto* bomber = root.AddComponent<BomberMan>();
    engine::Object* drawing = engine::Object::Create("render", &root);
    // The skeleton sits on a child of "render", while the renderer that BomberMan keeps is on
    // "render" itself.
    engine::Object::Create("skeleton", drawing)->AddComponent<engine::SkeletonAnimation>();
    bomber->render = drawing->AddComponent<SkeletonAnimRenderer>();
}

void BuildBomb(engine::Object& root) {
    auto* bomb = root.AddComponent<BomberManBullet>();
    // Restricts the blast to the monsters' layers.
    bomb->layerMask = BattleLayers::MonsterMask();
    // Only asked at the landing: disabled, it neither touches nor is touched in flight.
    auto* blast = root.AddComponent<engine::CircleCollider>(1.0f, glm::vec2(0.0f), true);
    blast->SetEnabled(false);
    bomb->col = blast;
    // Created bare: this child gets a name and a place under the bomb, but no renderer here.
    engine::Object::Create("render", &root);
}

}  // namespace

// The two actors are keyed by folder and name, as in "Prefabs/Battle/Actor/Sniper", the bomb by
// its bare name "BomberManBullet". Whoever asks for a template has to use the same form.
TemplateRegistry::List SniperBomberTemplates::List() {
    return {
        {std::string(kActorFolder) + Sniper::TEMPLATE, &BuildSniper},
        {std::string(kActorFolder) + BomberMan::TEMPLATE, &BuildBomberMan},
        {BomberManBullet::TEMPLATE, &BuildBomb},
    };
}
