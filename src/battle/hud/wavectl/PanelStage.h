// PanelStage: the chapter stage a battle panel was opened with, as the panel's widgets read it.
#pragma once

#include "battle/hud/panel/Pan_Stage.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"

namespace UI {

// The panel's stage; a panel not opened with one falls back on the stage the stage manager runs,
// when that is a chapter stage.
inline StageWorld* PanelStage(const Pan_Stage* panel) {
    if (panel != nullptr) {
        if (StageWorld* own = panel->stage.Get()) return own;
    }
    StageMan* stageMan = StageMan::In();
    return stageMan != nullptr ? dynamic_cast<StageWorld*>(stageMan->stage.Get()) : nullptr;
}

}  // namespace UI
