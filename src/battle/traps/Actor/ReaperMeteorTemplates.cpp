// ReaperMeteorTemplates: the two perk units, the reaper's figure and the meteor with its impact box.
#include "battle/traps/Actor/ReaperMeteorTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/Actor/MeteorBullet.h"
#include "battle/traps/Actor/MeteorSpawner.h"
#include "battle/traps/Actor/Reaper.h"
#include "battle/traps/Actor/ReaperSpawner.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TargetChecker.h"
#include "battle/world/BattleLayers.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Color.h"
#include "engine/render/PlaceholderRecipe.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/skeleton/SkeletonAnimation.h"

namespace {

// The meteor's picture is generated from a recipe, an orange disc with a lighter rim, so no image
// has to be loaded for it.
engine::SpritePtr MeteorLook() {
    engine::PlaceholderRecipe recipe;
    recipe.shape = engine::PlaceholderShape::Circle;
    recipe.size = {56, 56};
    recipe.fill = engine::Color::FromRgba8(214, 96, 38);
    recipe.outline = engine::Color::FromRgba8(255, 196, 90);
    recipe.outlineWidth = 4.0f;
    return engine::Sprite::FromPlaceholder("MeteorBullet", recipe);
}

// The filter must be set here: ReaperSpawner::Reap logs an error and sends no reaper when it is
// missing.
void BuildReaperSpawner(engine::Object& root) {
    auto* spawner = root.AddComponent<ReaperSpawner>();
    // No collider: the filter only judges the monsters it is handed.
    spawner->filter = root.AddComponent<TargetChecker>();
}

// The template keeps the spawner's defaults, where both waits and the damage are 0, so Set has to
// supply the perk's numbers before Activate starts the loop.
void BuildMeteorSpawner(engine::Object& root) {
    root.AddComponent<MeteorSpawner>();
}

Skill* BuildReaper(engine::Object& root) {
    auto* reaper = root.AddComponent<Reaper>();
    engine::Object* drawing = engine::Object::Create("render", &root);
    // No skeleton data is given here; Reaper::Init loads it by name when the renderer has none.
    engine::Object::Create("skeleton", drawing)->AddComponent<engine::SkeletonAnimation>();
    reaper->render = drawing->AddComponent<SkeletonAnimRenderer>();
    return reaper;
}

// The box is centred on the root, so it reaches 1 unit to each side and 0.8 up and down: a meteor
// bursting at height 6.4 covers 5.6 to 7.2.
void BuildMeteor(engine::Object& root) {
    auto* meteor = root.AddComponent<MeteorBullet>();
    // MeteorBullet::OnHit hands this mask to its overlap query, which limits the search to the
    // monsters' layers.
    meteor->layerMask = BattleLayers::MonsterMask();
    // Only asked at the impact: disabled, it neither touches nor is touched in flight.
    auto* box = root.AddComponent<engine::BoxCollider>(
        glm::vec2(ReaperMeteorTemplates::kImpactWidth, ReaperMeteorTemplates::kImpactHeight), glm::vec2(0.0f),
        true);
    box->SetEnabled(false);
    meteor->burstCol = box;
    engine::Object* drawing = engine::Object::Create("render", &root);
    drawing->AddComponent<engine::SpriteRenderer>()->SetSprite(MeteorLook());
}

}  // namespace

// The spawners' short names get the actor folder in front, as in
// Prefabs/Battle/Actor/MeteorSpawner. The meteor's name is already a full path and must not get a
// prefix, and the reaper's entry is formed by SkillFactory.
TemplateRegistry::List ReaperMeteorTemplates::List() {
    return {
        {std::string(kActorFolder) + ReaperSpawner::TEMPLATE, &BuildReaperSpawner},
        {std::string(kActorFolder) + MeteorSpawner::TEMPLATE, &BuildMeteorSpawner},
        SkillFactory::Template(ReaperSpawner::kReaperTemplate, &BuildReaper),
        {MeteorBullet::TEMPLATE, &BuildMeteor},
    };
}
