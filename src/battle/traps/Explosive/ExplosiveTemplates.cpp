// ExplosiveTemplates: the mines with their arming zone and burst box, the ice bomb with its bomber
// and blast circle, over the common trap layout.
#include "battle/traps/Explosive/ExplosiveTemplates.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/Explosive/IceBomb.h"
#include "battle/traps/Explosive/IceBomber.h"
#include "battle/traps/Explosive/IceMine.h"
#include "battle/traps/Explosive/Mine.h"
#include "battle/traps/TrapFactory.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"

namespace {

// The trap's layout, then the arming zone (a trigger box on the sensor) and the burst area: a
// disabled box, an area to test and no zone, on a child "burst" with the area burster.
template <class Kind>
TemplateRegistry::Entry MineTemplate(const std::string& name) {
    TemplateRegistry::Entry entry =
        TrapFactory::Template(name, [](engine::Object& root) -> Trap* { return root.AddComponent<Kind>(); });
    entry.builder = [layout = std::move(entry.builder)](engine::Object& root) {
        layout(root);
        auto* mine = root.GetComponent<Kind>();
        if (mine == nullptr) return;
        const glm::vec2 zone(ExplosiveTemplates::kArmZoneWidth, ExplosiveTemplates::kArmZoneHeight);
        if (engine::Object* sensor = root.Find("sensor"))
            sensor->AddComponent<engine::BoxCollider>(zone, glm::vec2(0.0f, zone.y * 0.5f), true);
        const glm::vec2 area(ExplosiveTemplates::kBurstWidth, ExplosiveTemplates::kBurstHeight);
        engine::Object* holder = engine::Object::Create("burst", &root);
        auto* box = holder->AddComponent<engine::BoxCollider>(area, glm::vec2(0.0f, area.y * 0.5f), true);
        box->SetEnabled(false);
        auto* burster = holder->AddComponent<AffectAreaBurster>();
        burster->burstCol = box;
        burster->layerMask = mine->layerMask;
        mine->affectAreaBurster = burster;
    };
    return entry;
}

}  // namespace

TemplateRegistry::List ExplosiveTemplates::List() {
    TemplateRegistry::Entry iceBomb = TrapFactory::Template(
        "IceBomb", [](engine::Object& root) -> Trap* { return root.AddComponent<IceBomb>(); });
    iceBomb.builder = [layout = std::move(iceBomb.builder)](engine::Object& root) {
        layout(root);
        auto* bomb = root.GetComponent<IceBomb>();
        if (bomb == nullptr) return;
        // The circle is centred on the body, where the blast shows.
        engine::Object* holder = root.Find("body");
        if (holder == nullptr) holder = &root;
        auto* circle = holder->AddComponent<engine::CircleCollider>(kIceBombRange, glm::vec2(0.0f), true);
        circle->SetEnabled(false);
        auto* bomber = root.AddComponent<IceBomber>();
        bomber->col2D = circle;
        bomber->Init(bomb, kIceBombRange);
        bomb->iceBomber = bomber;
    };
    return {MineTemplate<Mine>("Mine"), MineTemplate<IceMine>("IceMine"), std::move(iceBomb)};
}
