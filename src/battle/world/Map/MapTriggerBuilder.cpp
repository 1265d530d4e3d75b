// MapTriggerBuilder: the transporter and trigger objects of the battle layout.
#include "battle/world/Map/MapTriggerBuilder.h"

#include "battle/world/BattleLayers.h"
#include "battle/world/Map/MonsterTriggers.h"
#include "battle/world/Map/TransportKind.h"
#include "battle/world/Map/TransporterEnter.h"
#include "battle/world/Map/TransporterExit.h"
#include "battle/world/Map/TriggerFlip.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/LogEx.h"

namespace {

// Makes one trigger object under the parent. The position is set in world terms after parenting,
// so the layout's centre holds wherever the parent stands; z is always 0.
engine::Object* TriggerBox(const std::string& name, engine::Object* parent, glm::vec2 center,
                           glm::vec2 size) {
    engine::Object* object = engine::Object::Create(name, parent);
    object->SetLayer(BattleLayers::MapTrigger);
    object->Tf().SetPosition(glm::vec3(center, 0.0f));
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return object;
}

}  // namespace

// Two passes, transporters first and then triggers, each adding to its list in layout order. A
// rejected entry adds nothing, so an index into either list need not match the index in the
// layout.
MapTriggerBuilder::Built MapTriggerBuilder::Build(const BattleLayout& layout, engine::Object* parent) {
    Built built;
    engine::Object* root = engine::Object::Create("MapTriggers", parent);
    built.root = root;

    for (const BattleLayout::Transporter& entry : layout.transporters) {
        // The kind is settled before any object is made, so a rejected entry leaves neither a box
        // nor an empty switch group behind.
        const std::optional<TransportKind> kind = TransportKindOf(entry.kind);
        if (!kind) {
            LogEx::E(Log::Stage, "transporter {0}: unknown kind {1}, left out", entry.name, entry.kind);
            continue;
        }
        engine::Object* group = root;
        if (!entry.switchName.empty()) {
            // The index operator adds an empty slot the first time a switch name is met, and the
            // group object is made to fill it. A second transporter with the same switch name
            // finds the slot filled and joins that group; one without a switch name goes straight
            // under the root.
            engine::Ref<engine::Object>& slot = built.switches[entry.switchName];
            if (slot.Get() == nullptr) slot = engine::Object::Create(entry.switchName, root);
            group = slot.Get();
        }
        engine::Object* enterObject = TriggerBox(entry.name, group, entry.enter, entry.size);
        // The exit is a child of the entrance, so it belongs to the same switch group. Its world
        // position is set afterwards, which keeps the entrance's own place from shifting it.
        engine::Object* exitObject = engine::Object::Create(entry.name + "Exit", enterObject);
        exitObject->Tf().SetPosition(glm::vec3(entry.exit, 0.0f));
        auto* exit = exitObject->AddComponent<TransporterExit>();
        exit->trfExit = exitObject;
        auto* enter = enterObject->AddComponent<TransporterEnter>();
        enter->exit = exit;
        enter->enterFloor = entry.enterFloor;
        enter->exitFloor = entry.exitFloor;
        enter->kind = *kind;
        built.transporters.push_back(enter);
    }

    for (const BattleLayout::Trigger& entry : layout.triggers) {
        // A nameless trigger goes by its kind, both as object name and in the log. The reference
        // points into the layout entry, so nothing is copied.
        const std::string& name = entry.area.name.empty() ? entry.kind : entry.area.name;
        if (entry.kind == "Flip") {
            // Checked before the box is made. Past this point the direction is one of the two
            // words, which is why the choice below can treat whatever is not "left" as right.
            if (entry.sendDir != "right" && entry.sendDir != "left") {
                LogEx::E(Log::Stage, "flip trigger {0}: unknown direction {1}, left out", name,
                         entry.sendDir);
                continue;
            }
            engine::Object* object = TriggerBox(name, root, entry.area.position, entry.area.size);
            object->AddComponent<TriggerFlip>()->sendDir =
                entry.sendDir == "left" ? TriggerFlip::SendDir::left : TriggerFlip::SendDir::right;
            built.triggers.push_back(object);
        } else if (entry.kind == "MonsterFlip") {
            engine::Object* object = TriggerBox(name, root, entry.area.position, entry.area.size);
            object->AddComponent<TriggerMonsterFlip>();
            built.triggers.push_back(object);
        } else if (entry.kind == "Exit") {
            engine::Object* object = TriggerBox(name, root, entry.area.position, entry.area.size);
            object->AddComponent<TriggerMonsterExit>();
            built.triggers.push_back(object);
        } else if (entry.kind == "Entrance") {
            engine::Object* object = TriggerBox(name, root, entry.area.position, entry.area.size);
            object->AddComponent<EntranceTrigger>();
            built.triggers.push_back(object);
        } else {
            LogEx::E(Log::Stage, "map trigger {0}: unknown kind {1}, left out", name, entry.kind);
        }
    }
    return built;
}
