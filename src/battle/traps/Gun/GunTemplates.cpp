// GunTemplates: the gun traps laid out on the shared trap template, with their turret, muzzle and
// sensing zone, and their projectiles with a touch trigger.
#include "battle/traps/Gun/GunTemplates.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Gun/BeeBullet.h"
#include "battle/traps/Gun/HoneycombRocket.h"
#include "battle/traps/Gun/MachineGun.h"
#include "battle/traps/Gun/TeleportGun.h"
#include "battle/traps/Gun/TeleportGunBullet.h"
#include "battle/traps/TrapFactory.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/skeleton/SkeletonAnimation.h"

namespace {

engine::Object* Child(engine::Object& parent, const char* name, glm::vec3 localPosition) {
    engine::Object* child = engine::Object::Create(name, &parent);
    child->Tf().SetLocalPosition(localPosition);
    return child;
}

// The turret head and the muzzle under it; barrel points along `barrel` (local, units) at rest.
template <class Gun>
void AddTurret(engine::Object& root, Gun& gun, glm::vec3 headAt, glm::vec3 barrel) {
    engine::Object* head = Child(root, "turret", headAt);
    gun.headTrf = head;
    gun.fireTrf = Child(*head, "muzzle", barrel);
}

// The shared trap layout, then the trigger of the sensing zone on its "sensor" child.
TemplateRegistry::Entry GunTrap(const std::string& name, TrapFactory::KindBuilder addKind, float zoneWidth) {
    TemplateRegistry::Entry entry = TrapFactory::Template(name, std::move(addKind));
    entry.builder = [inner = std::move(entry.builder), zoneWidth](engine::Object& root) {
        inner(root);
        // Every gun hangs from the ceiling: its zone reaches down over the floor below it.
        if (engine::Object* sensor = root.Find("sensor"))
            sensor->AddComponent<engine::BoxCollider>(TrapFactory::HangingZoneSize(zoneWidth),
                                                      TrapFactory::HangingZoneOffset(), true);
        TrapFactory::HangAnchors(root);
    };
    return entry;
}

template <class Kind>
Kind* AddShot(engine::Object& root) {
    auto* shot = root.AddComponent<Kind>();
    root.AddComponent<engine::CircleCollider>(GunTemplates::kShotRadius, glm::vec2(0.0f), true);
    return shot;
}

TemplateRegistry::Entry ShotTemplate(const char* name, engine::Templates::Builder builder) {
    return {std::string(GunTemplates::BulletFolder) + name, std::move(builder)};
}

}  // namespace

TemplateRegistry::List GunTemplates::List() {
    return {
        // The machine gun's barrel points down at rest: it turns by the aim angle plus 90 degrees.
        GunTrap(
            "MachineGun",
            [](engine::Object& root) -> Trap* {
                auto* gun = root.AddComponent<MachineGun>();
                AddTurret(root, *gun, {0, 0.85f, 0}, {0, -0.5f, 0});
                return gun;
            },
            kZoneWidth),
        GunTrap(
            "TeleportGun",
            [](engine::Object& root) -> Trap* {
                auto* gun = root.AddComponent<TeleportGun>();
                AddTurret(root, *gun, {0, 0.85f, 0}, {0.5f, 0, 0});
                return gun;
            },
            kZoneWidth),
        GunTrap(
            "HoneycombRocket",
            [](engine::Object& root) -> Trap* {
                auto* gun = root.AddComponent<HoneycombRocket>();
                AddTurret(root, *gun, {0, 0.9f, 0}, {0, 0.3f, 0});
                return gun;
            },
            kHoneycombZoneWidth),
        ShotTemplate("MachineGunBullet", [](engine::Object& root) { AddShot<Bullet>(root); }),
        ShotTemplate("TeleportGunBullet", [](engine::Object& root) { AddShot<TeleportGunBullet>(root); }),
        ShotTemplate("BeeBullet",
                     [](engine::Object& root) {
                         auto* bee = AddShot<BeeBullet>(root);
                         engine::Object* drawing = Child(root, "render", {0, 0, 0});
                         Child(*drawing, "skeleton", {0, 0, 0})->AddComponent<engine::SkeletonAnimation>();
                         bee->render = drawing->AddComponent<SkeletonAnimRenderer>();
                     }),
    };
}
