// RouletteTemplates: the layouts of the level-up skill pick, the skill bonus offer and the reel
// cell, registered at start-up with the other subsystems' lists.
#pragma once

#include "app/TemplateRegistry.h"

class RouletteTemplates {
public:
    static constexpr const char* CELL = "Prefabs/UI/Slot/UISlotSkillRulletCell";
    static constexpr float kCellHeight = 180.0f;  // layout units; one picture per cell

    static TemplateRegistry::List List();
};
