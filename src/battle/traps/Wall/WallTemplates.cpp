// WallTemplates: the layouts of the wall and the mimic over the common trap layout.
#include "battle/traps/Wall/WallTemplates.h"

#include <functional>
#include <utility>

#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/Wall/Mimic.h"
#include "battle/traps/Wall/Wall.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace {

// The common layout first, then what the kind adds to it (the layout makes the sensor child).
TemplateRegistry::Entry Extend(TemplateRegistry::Entry entry, std::function<void(engine::Object&)> more) {
    entry.builder = [inner = std::move(entry.builder), more = std::move(more)](engine::Object& root) {
        inner(root);
        more(root);
    };
    return entry;
}

}  // namespace

void WallTemplates::AddWallBoxes(engine::Object& root, Wall& wall) {
    const glm::vec2 wallSize(kWallWidth, kWallHeight);
    const glm::vec2 wallOffset(0.0f, kWallHeight * 0.5f);
    wall.col2D = root.AddComponent<engine::BoxCollider>(wallSize, wallOffset, true);
    wall.layermask = engine::LayerMask::Of(0);
    // What monsters bump into; on the root so that the trap is found from the collider.
    root.AddComponent<engine::BoxCollider>(wallSize, wallOffset, false);
}

TemplateRegistry::List WallTemplates::List() {
    TemplateRegistry::Entry wall = TrapFactory::Template("Wall", [](engine::Object& root) -> Trap* {
        auto* trap = root.AddComponent<Wall>();
        AddWallBoxes(root, *trap);
        return trap;
    });
    TemplateRegistry::Entry mimic = Extend(
        TrapFactory::Template("Mimic",
                              [](engine::Object& root) -> Trap* { return root.AddComponent<Mimic>(); }),
        [](engine::Object& root) {
            auto* mimic = root.GetComponent<Mimic>();
            TargetChecker* sensor = mimic != nullptr ? mimic->targetChecker.Get() : nullptr;
            if (sensor == nullptr) return;
            sensor->Owner()->AddComponent<engine::BoxCollider>(
                glm::vec2(kMimicZoneWidth, kMimicZoneHeight), glm::vec2(0.0f, kMimicZoneHeight * 0.5f), true);
        });
    return {std::move(wall), std::move(mimic)};
}
