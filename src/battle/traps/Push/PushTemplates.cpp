// PushTemplates: each pushing trap on the shared trap layout, with its zone's trigger on the sensor
// and its own parts (the fan's blades, the machine's fist, the spring's launch area), and the wind.
#include "battle/traps/Push/PushTemplates.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/Push/Fan.h"
#include "battle/traps/Push/PowerFan.h"
#include "battle/traps/Push/Punch.h"
#include "battle/traps/Push/PunchMachine.h"
#include "battle/traps/Push/Spring.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TrapFactory.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

namespace {

// The trap's layout, then the zone: a trigger box on the layout's sensor (which turns with the
// trap, so an offset zone stays in front of it).
TemplateRegistry::Entry WithZone(const std::string& name, TrapFactory::KindBuilder addKind, glm::vec2 size,
                                 glm::vec2 offset) {
    TemplateRegistry::Entry entry = TrapFactory::Template(name, std::move(addKind));
    entry.builder = [layout = std::move(entry.builder), size, offset](engine::Object& root) {
        layout(root);
        if (engine::Object* sensor = root.Find("sensor"))
            sensor->AddComponent<engine::BoxCollider>(size, offset, true);
    };
    return entry;
}

Trap* AddPowerFan(engine::Object& root) {
    auto* trap = root.AddComponent<PowerFan>();
    engine::Object* blades = engine::Object::Create("fanHolder", &root);
    blades->Tf().SetLocalPosition(glm::vec3(0.4f, 0.6f, 0.0f));
    trap->fanHolder = blades;
    return trap;
}

// The fist: a box in front of the machine, disabled (an area the punch tests, not a zone), that
// reaches the monsters' bodies on the default layer.
Trap* AddPunchMachine(engine::Object& root) {
    auto* trap = root.AddComponent<PunchMachine>();
    engine::Object* fist = engine::Object::Create("fist", &root);
    auto* box = fist->AddComponent<engine::BoxCollider>(
        glm::vec2(PushTemplates::kFistWidth, PushTemplates::kFistHeight),
        glm::vec2(PushTemplates::kFistWidth * 0.5f, PushTemplates::kFistHeight * 0.5f), true);
    box->SetEnabled(false);
    auto* punch = fist->AddComponent<Punch>();
    punch->col2D = box;
    punch->layermask = engine::LayerMask::Of(0);
    punch->machine = trap;
    trap->punch = punch;
    return trap;
}

}  // namespace

TemplateRegistry::List PushTemplates::List() {
    return {
        WithZone("PowerFan", &AddPowerFan, {kFanZoneWidth, kZoneHeight}, {kFanZoneFront, kZoneHeight * 0.5f}),
        WithZone("PunchMachine", &AddPunchMachine, {kPunchZoneWidth, kZoneHeight},
                 {kPunchZoneFront, kZoneHeight * 0.5f}),
        BladeHits::Template(
            "Spring", [](engine::Object& root) -> Trap* { return root.AddComponent<Spring>(); },
            {kSpringWidth, kSpringHeight}, true),
        SkillFactory::Template("Fan", &Fan::Build),
    };
}
