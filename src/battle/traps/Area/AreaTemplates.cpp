// AreaTemplates: each area trap on the shared trap layout, with its zone's trigger on the sensor,
// and the flame skill.
#include "battle/traps/Area/AreaTemplates.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "battle/traps/Area/Flame.h"
#include "battle/traps/Area/FlameThrower.h"
#include "battle/traps/Area/SawBlade.h"
#include "battle/traps/Area/SpineVine.h"
#include "battle/traps/Area/VenomEruptor.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TrapFactory.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Color.h"
#include "engine/render/particles/ParticleSystem.h"

namespace {

// The trap's layout, then the zone: a trigger box on the layout's sensor (which turns with the
// trap, so an offset zone stays in front of it).
TemplateRegistry::Entry WithZone(const std::string& name, TrapFactory::KindBuilder addKind, glm::vec2 size,
                                 glm::vec2 offset) {
    TemplateRegistry::Entry entry = TrapFactory::Template(name, std::move(addKind));
    // The old builder is moved into the lambda before the lambda takes its place, so the new
    // builder wraps the layout instead of replacing it.
    entry.builder = [layout = std::move(entry.builder), size, offset](engine::Object& root) {
        // The layout has to run first, because it makes the sensor searched for below. If it made
        // none, the trap is still built, only without a zone.
        layout(root);
        if (engine::Object* sensor = root.Find("sensor"))
            sensor->AddComponent<engine::BoxCollider>(size, offset, true);
    };
    return entry;
}

glm::vec2 TileZone() {
    return {AreaTemplates::kTileZoneWidth, AreaTemplates::kZoneHeight};
}

// Raises the box by half its height, 0.8 of 1.6 units, so that it stands on the sensor's origin
// and reaches from 0 to 1.6 instead of being half below it.
glm::vec2 OverFoot() {
    return {0.0f, AreaTemplates::kZoneHeight * 0.5f};
}

// The eruptor's looping green cloud, stopped until the trap idles.
engine::ParticleSystem* VenomCloud(engine::Object& root) {
    engine::Object* object = engine::Object::Create("fxVenom", &root);
    object->Tf().SetLocalPosition(glm::vec3(0.0f, 0.3f, 0.0f));
    auto* cloud = object->AddComponent<engine::ParticleSystem>();
    // Works on a copy that SetSettings hands back below.
    engine::ParticleSettings settings = cloud->Settings();
    settings.loop = true;
    settings.playOnAwake = false;
    // Straight up, as 0 points along +x; the spread of 60 degrees widens the rise into a cloud.
    settings.direction = 90.0f;
    settings.spread = 60.0f;
    settings.startSpeed = engine::ParticleRange(0.3f, 0.6f);
    settings.startSize = engine::ParticleRange(0.2f, 0.4f);
    settings.radius = 0.6f;
    settings.rateOverTime = 12.0f;
    settings.startColors = {engine::Color::FromRgba8(120, 200, 60), engine::Color::FromRgba8(80, 150, 40)};
    cloud->SetSettings(settings);
    return cloud;
}

}  // namespace

// Each lambda adds only the trap's own component and parts; layout and zone come from WithZone.
// The flame thrower's box is 4.2 wide and centred 1.6 ahead, so it runs from 0.5 behind the
// sensor's origin to 3.7 in front. Flame is a skill and has no zone, so it skips WithZone.
TemplateRegistry::List AreaTemplates::List() {
    return {
        WithZone(
            "SawBlade", [](engine::Object& root) -> Trap* { return root.AddComponent<SawBlade>(); },
            TileZone(), OverFoot()),
        WithZone(
            "SpineVine", [](engine::Object& root) -> Trap* { return root.AddComponent<SpineVine>(); },
            TileZone(), OverFoot()),
        WithZone(
            "VenomEruptor",
            [](engine::Object& root) -> Trap* {
                auto* trap = root.AddComponent<VenomEruptor>();
                // The trap needs this ref to start and stop the cloud, which does not play by
                // itself.
                trap->fxVenom = VenomCloud(root);
                return trap;
            },
            TileZone(), OverFoot()),
        WithZone("FlameThrower",
                 [](engine::Object& root) -> Trap* {
                     auto* trap = root.AddComponent<FlameThrower>();
                     engine::Object* nozzle = engine::Object::Create("flameHolder", &root);
                     // Ahead of the foot and above it, for a trap facing right. OnFire reads this
                     // object's world position as the place where the flame starts.
                     nozzle->Tf().SetLocalPosition(glm::vec3(0.45f, 0.55f, 0.0f));
                     trap->flameHolder = nozzle;
                     return trap;
                 },
                 {kFlameZoneWidth, kZoneHeight}, {kFlameZoneFront, kZoneHeight * 0.5f}),
        SkillFactory::Template("Flame", &Flame::Build),
    };
}
