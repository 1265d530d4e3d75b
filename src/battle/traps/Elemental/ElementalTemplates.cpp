// ElementalTemplates: each trap on the shared trap layout with its zone on the sensor (and the
// snowman's blast area), the hanging ones lowered under their holder, and the two skills.
#include "battle/traps/Elemental/ElementalTemplates.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/Elemental/HellFire.h"
#include "battle/traps/Elemental/HellFireFlame.h"
#include "battle/traps/Elemental/Snowman.h"
#include "battle/traps/Elemental/TaserLightning.h"
#include "battle/traps/Elemental/TaserTower.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TrapFactory.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace {

// The trap's layout, then a trigger box of `size` at `offset` on the sensor (and, for `hangs`, the
// drawing with its anchors and HUD moved down under the holder).
TemplateRegistry::Entry WithZone(const std::string& name, TrapFactory::KindBuilder addKind, glm::vec2 size,
                                 glm::vec2 offset, bool hangs) {
    TemplateRegistry::Entry entry = TrapFactory::Template(name, std::move(addKind));
    entry.builder = [layout = std::move(entry.builder), size, offset, hangs](engine::Object& root) {
        layout(root);
        if (engine::Object* sensor = root.Find("sensor"))
            sensor->AddComponent<engine::BoxCollider>(size, offset, true);
        if (!hangs) return;
        for (const char* part : {"render", "body", "head", "headup", "hud"}) {
            if (engine::Object* child = root.Find(part)) {
                glm::vec3 at = child->Tf().LocalPosition();
                at.y -= ElementalTemplates::kHangingDrop;
                child->Tf().SetLocalPosition(at);
            }
        }
    };
    return entry;
}

}  // namespace

TemplateRegistry::List ElementalTemplates::List() {
    const glm::vec2 snowZone(kSnowZoneWidth, kSnowZoneHeight);
    const glm::vec2 onFoot(0.0f, kSnowZoneHeight * 0.5f);
    const glm::vec2 belowHolder(0.0f, -kHangingZoneHeight * 0.5f);
    return {
        WithZone(
            "Snowman",
            [snowZone, onFoot](engine::Object& root) -> Trap* {
                auto* snowman = root.AddComponent<Snowman>();
                // The blast area: a disabled box, tested at the blast, not a zone.
                engine::Object* blast = engine::Object::Create("blast", &root);
                auto* box = blast->AddComponent<engine::BoxCollider>(snowZone, onFoot, true);
                box->SetEnabled(false);
                auto* burster = blast->AddComponent<AffectAreaBurster>();
                burster->burstCol = box;
                snowman->affectAreaBurster = burster;
                return snowman;
            },
            snowZone, onFoot, false),
        WithZone(
            "TaserTower", [](engine::Object& root) -> Trap* { return root.AddComponent<TaserTower>(); },
            {kTaserZoneWidth, kHangingZoneHeight}, belowHolder, true),
        WithZone(
            "HellFire",
            [](engine::Object& root) -> Trap* {
                auto* fire = root.AddComponent<HellFire>();
                engine::Object* nozzle = engine::Object::Create("flameHolder", &root);
                // The mouth at the bottom of the lowered drawing.
                nozzle->Tf().SetLocalPosition(glm::vec3(0.0f, -0.9f, 0.0f));
                fire->flameHolder = nozzle;
                return fire;
            },
            {kFireZoneWidth, kHangingZoneHeight}, belowHolder, true),
        SkillFactory::Template("TaserLightning", &TaserLightning::Build),
        SkillFactory::Template("HellFireFlame", &HellFireFlame::Build),
    };
}
