// CannonTemplates: the cannon on the shared trap layout with its muzzle, the barrel with its touch
// trigger, its look per merge level and its flight curves, and the blast with its circle.
#include "battle/traps/Cannon/CannonTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "battle/traps/Cannon/OakBarrelCannon.h"
#include "battle/traps/Cannon/OakBarrelCannonBullet.h"
#include "battle/traps/Cannon/OakBomb.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TrapFactory.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Color.h"
#include "engine/render/PlaceholderRecipe.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Curve.h"

namespace {

// Where the "Bullet" pool finds projectile templates by their row's prefabName.
constexpr const char* kBulletFolder = "Prefabs/Battle/Bullet/";

// Oak barrels growing darker and banded with more iron by merge level.
engine::SpritePtr BarrelLook(int lv) {
    static const engine::Color kWood[] = {engine::Color::FromRgba8(176, 122, 68),
                                          engine::Color::FromRgba8(150, 98, 50),
                                          engine::Color::FromRgba8(118, 74, 38)};
    engine::PlaceholderRecipe recipe;
    recipe.shape = engine::PlaceholderShape::RoundRect;
    recipe.size = {44 + 6 * lv, 56 + 6 * lv};
    recipe.fill = kWood[lv - 1];
    recipe.outline = engine::Color::FromRgba8(70, 70, 78);
    recipe.outlineWidth = 2.0f + static_cast<float>(lv);
    recipe.label = std::string(static_cast<size_t>(lv), '|');
    return engine::Sprite::FromPlaceholder("OakBarrel_" + std::to_string(lv), recipe);
}

void BuildBarrel(engine::Object& root) {
    auto* barrel = root.AddComponent<OakBarrelCannonBullet>();
    root.AddComponent<engine::CircleCollider>(CannonTemplates::kBarrelRadius, glm::vec2(0.0f), true);
    engine::Object* drawing = engine::Object::Create("render", &root);
    barrel->render = drawing->AddComponent<engine::SpriteRenderer>();
    for (int lv = 1; lv <= 3; ++lv)
        barrel->spGrades.push_back(BarrelLook(lv));
    barrel->render->SetSprite(barrel->spGrades.front());
    barrel->spinTimeRange = {CannonTemplates::kSpinMin, CannonTemplates::kSpinMax};
    // The spin starts hard and eases off, so the loop opens out into the dive.
    barrel->spinCurve = engine::Curve::Polyline({{0.0f, 1.0f}, {0.6f, 0.8f}, {1.0f, 0.3f}});
    // A kick out of the muzzle that fades towards the top of the climb.
    barrel->riseBoostCurve = engine::Curve::Polyline({{0.0f, 1.0f}, {1.0f, 0.0f}});
    // The homing turn tightens with time, so a barrel that overshoots still comes round.
    barrel->hommingRotatePowerCurve = engine::Curve::Polyline({{0.0f, 0.3f}, {0.5f, 1.0f}, {1.0f, 3.0f}});
}

}  // namespace

TemplateRegistry::List CannonTemplates::List() {
    return {
        TrapFactory::Template("OakBarrelCannon",
                              [](engine::Object& root) -> Trap* {
                                  auto* cannon = root.AddComponent<OakBarrelCannon>();
                                  engine::Object* muzzle = engine::Object::Create("trfFire", &root);
                                  muzzle->Tf().SetLocalPosition(glm::vec3(0.0f, 1.1f, 0.0f));
                                  cannon->trfFire = muzzle;
                                  return cannon;
                              }),
        {std::string(kBulletFolder) + "OakBarrelCannonBullet", &BuildBarrel},
        SkillFactory::Template("OakBomb",
                               [](engine::Object& root) {
                                   return OakBomb::Build(root, kBlastRadius,
                                                         engine::LayerMask::Of(kMonsterLayer));
                               }),
    };
}
