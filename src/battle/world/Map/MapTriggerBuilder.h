// MapTriggerBuilder: makes the battle scene's transporters and map triggers from the battle
// layout. Transporters sharing a mantle switch are grouped under one object named after the
// switch, so that switching that object off switches them all off.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/world/BattleLayout.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class TransporterEnter;

class MapTriggerBuilder {
public:
    struct Built {
        engine::Ref<engine::Object> root;                             // "MapTriggers", under the parent
        std::vector<engine::Ref<TransporterEnter>> transporters;      // in layout order
        std::vector<engine::Ref<engine::Object>> triggers;            // in layout order
        std::map<std::string, engine::Ref<engine::Object>> switches;  // switch name to its group
    };

    // Every transporter and trigger of the layout, under a new "MapTriggers" object below parent
    // (the scene's top when null), each a trigger box at its world position. An entry whose kind
    // or direction is not known (the layout reader lets none through) is logged and left out.
    static Built Build(const BattleLayout& layout, engine::Object* parent);
};
