// ShooterTemplates: the shooting traps laid out on the shared trap template with their muzzle (and
// the spider's turning head) and sensing zone, and their projectiles with a touch trigger.
#include "battle/traps/Shooter/ShooterTemplates.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Shooter/FlowerSoldier.h"
#include "battle/traps/Shooter/HuntersBow.h"
#include "battle/traps/Shooter/HuntersBowBullet.h"
#include "battle/traps/Shooter/RifleSpider.h"
#include "battle/traps/Shooter/RifleSpiderBullet.h"
#include "battle/traps/TrapFactory.h"
#include "battle/world/BattleLayers.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/PlaceholderRecipe.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

engine::Object* Child(engine::Object& parent, const char* name, glm::vec3 localPosition) {
    engine::Object* child = engine::Object::Create(name, &parent);
    child->Tf().SetLocalPosition(localPosition);
    return child;
}

// The shared trap layout, then the trigger of the sensing zone on its "sensor" child: standing on
// the trap's floor, or, for a kind that hangs from the ceiling, reaching down to the floor below.
TemplateRegistry::Entry ShooterTrap(const std::string& name, TrapFactory::KindBuilder addKind,
                                    float zoneWidth, bool hangs = false) {
    TemplateRegistry::Entry entry = TrapFactory::Template(name, std::move(addKind));
    entry.builder = [inner = std::move(entry.builder), zoneWidth, hangs](engine::Object& root) {
        inner(root);
        if (engine::Object* sensor = root.Find("sensor")) {
            if (hangs) {
                sensor->AddComponent<engine::BoxCollider>(TrapFactory::HangingZoneSize(zoneWidth),
                                                          TrapFactory::HangingZoneOffset(), true);
            } else {
                const glm::vec2 size(zoneWidth, ShooterTemplates::kZoneHeight);
                sensor->AddComponent<engine::BoxCollider>(size, glm::vec2(0.0f, size.y * 0.5f), true);
            }
        }
        if (hangs) TrapFactory::HangAnchors(root);
    };
    return entry;
}

template <class Kind>
Kind* AddShot(engine::Object& root) {
    auto* shot = root.AddComponent<Kind>();
    root.AddComponent<engine::CircleCollider>(ShooterTemplates::kShotRadius, glm::vec2(0.0f), true);
    return shot;
}

// A shot flying straight along its floor: its trigger spans the band of the floor it sweeps. It
// hits the first unit it touches, so it touches monsters only: the traps it passes (the shooter's
// neighbours on the floor) are not in its way.
template <class Kind>
Kind* AddStraightShot(engine::Object& root) {
    auto* shot = root.AddComponent<Kind>();
    shot->layerMask = BattleLayers::MonsterMask();
    root.AddComponent<engine::BoxCollider>(
        glm::vec2(ShooterTemplates::kStraightShotWidth,
                  ShooterTemplates::kStraightBandTop - ShooterTemplates::kStraightBandBottom),
        glm::vec2(0.0f), true);
    return shot;
}

TemplateRegistry::Entry ShotTemplate(const char* name, engine::Templates::Builder builder) {
    return {std::string(ShooterTemplates::BulletFolder) + name, std::move(builder)};
}

// Placeholder looks of the arrow by merge level: bronze, silver, gold.
engine::SpritePtr ArrowLook(int lv) {
    static const engine::Color kFills[ShooterTemplates::kArrowLooks] = {
        {0.72f, 0.45f, 0.20f, 1.0f}, {0.75f, 0.77f, 0.81f, 1.0f}, {1.0f, 0.82f, 0.29f, 1.0f}};
    engine::PlaceholderRecipe recipe;
    recipe.shape = engine::PlaceholderShape::Triangle;
    recipe.size = {48, 16};
    recipe.fill = kFills[lv - 1];
    return engine::Sprite::FromPlaceholder("arrow_" + std::to_string(lv), recipe);
}

}  // namespace

TemplateRegistry::List ShooterTemplates::List() {
    return {
        ShooterTrap(
            "RifleSpider",
            [](engine::Object& root) -> Trap* {
                auto* spider = root.AddComponent<RifleSpider>();
                engine::Object* head = Child(root, "rifleHead", {0, 0.9f, 0});
                spider->headTrf = head;
                // The barrel points down at rest: the head turns by the aim angle plus 90 degrees.
                spider->fireTrf = Child(*head, "muzzle", {0, -0.45f, 0});
                return spider;
            },
            kRifleZoneWidth, true),
        ShooterTrap(
            "HuntersBow",
            [](engine::Object& root) -> Trap* {
                auto* bow = root.AddComponent<HuntersBow>();
                bow->trfFire = Child(root, "muzzle", {0.4f, kStraightMuzzleY, 0});
                return bow;
            },
            kBowZoneWidth),
        ShooterTrap(
            "FlowerSoldier",
            [](engine::Object& root) -> Trap* {
                auto* soldier = root.AddComponent<FlowerSoldier>();
                soldier->trfFire = Child(root, "muzzle", {0.35f, kStraightMuzzleY, 0});
                return soldier;
            },
            kFlowerZoneWidth),
        ShotTemplate("RifleSpiderBullet", [](engine::Object& root) { AddShot<RifleSpiderBullet>(root); }),
        ShotTemplate(
            "HuntersBowBullet",
            [](engine::Object& root) {
                auto* arrow = AddStraightShot<HuntersBowBullet>(root);
                arrow->render = Child(root, "render", {0, 0, 0})->AddComponent<engine::SpriteRenderer>();
                for (int lv = 1; lv <= kArrowLooks; ++lv)
                    arrow->spGrades.push_back(ArrowLook(lv));
                arrow->render->SetSprite(arrow->spGrades.front());
            }),
        ShotTemplate("FlowerSoldierBullet", [](engine::Object& root) { AddStraightShot<Bullet>(root); }),
    };
}
