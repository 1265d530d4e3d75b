// BladeTemplates: the layouts of the blade and spike traps over the common trap layout.
#include "battle/traps/Blade/BladeTemplates.h"

#include <utility>

#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/Blade/BottomBlade.h"
#include "battle/traps/Blade/Guillotine.h"
#include "battle/traps/Blade/Thorn.h"
#include "battle/traps/Blade/ThornWall.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/Wall/WallTemplates.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace {

template <class Kind>
TrapFactory::KindBuilder Add() {
    return [](engine::Object& root) -> Trap* { return root.AddComponent<Kind>(); };
}

}  // namespace

TemplateRegistry::List BladeTemplates::List() {
    // The same body as the plain wall: a trigger box to push monsters out of on building (layer
    // 0, the monsters' layer) and a solid box monsters walk into, both on the root so that the
    // trap is found from either collider.
    const glm::vec2 wallSize(WallTemplates::kWallWidth, WallTemplates::kWallHeight);
    const glm::vec2 wallOffset(0.0f, WallTemplates::kWallHeight * 0.5f);
    TemplateRegistry::Entry thornWall =
        TrapFactory::Template("ThornWall", [=](engine::Object& root) -> Trap* {
            auto* wall = root.AddComponent<ThornWall>();
            wall->col2D = root.AddComponent<engine::BoxCollider>(wallSize, wallOffset, true);
            wall->layermask = engine::LayerMask::Of(0);
            root.AddComponent<engine::BoxCollider>(wallSize, wallOffset, false);
            return wall;
        });
    return {
        BladeHits::Template("Thorn", Add<Thorn>(), {kThornZoneWidth, kThornZoneHeight}, true),
        BladeHits::Template("BottomBlade", Add<BottomBlade>(), {kBladeZoneWidth, kBladeZoneHeight}, false),
        // The guillotine hangs from the ceiling: its blade drops onto the floor below the holder.
        BladeHits::Template("Guillotine", Add<Guillotine>(), {kGuillotineZoneWidth, kGuillotineZoneHeight},
                            false, true),
        std::move(thornWall),
    };
}
