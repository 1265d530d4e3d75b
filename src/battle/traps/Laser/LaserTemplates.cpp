// LaserTemplates: the gun on the shared trap layout with its head, muzzle and zone, and the beam.
#include "battle/traps/Laser/LaserTemplates.h"

#include <glm/glm.hpp>

#include "battle/traps/Laser/Laser.h"
#include "battle/traps/Laser/LaserGun.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TrapFactory.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

TemplateRegistry::List LaserTemplates::List() {
    TemplateRegistry::Entry gun = TrapFactory::Template("LaserGun", [](engine::Object& root) -> Trap* {
        auto* trap = root.AddComponent<LaserGun>();
        engine::Object* head = engine::Object::Create("laserHead", &root);
        head->Tf().SetLocalPosition(glm::vec3(0.0f, -kHeadDrop, 0.0f));
        trap->headTrf = head;
        // The barrel points along the head's +x, the direction the head turns to.
        engine::Object* fire = engine::Object::Create("fire", head);
        fire->Tf().SetLocalPosition(glm::vec3(0.45f, 0.0f, 0.0f));
        trap->fireTrf = fire;
        return trap;
    });
    gun.builder = [layout = std::move(gun.builder)](engine::Object& root) {
        layout(root);
        if (engine::Object* sensor = root.Find("sensor"))
            sensor->AddComponent<engine::BoxCollider>(TrapFactory::HangingZoneSize(kZoneWidth),
                                                      TrapFactory::HangingZoneOffset(), true);
        TrapFactory::HangAnchors(root);
    };
    return {std::move(gun), SkillFactory::Template("Laser", &Laser::Build)};
}
