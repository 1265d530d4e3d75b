// UI::HUDLogController: a unit's log line, shown by the stage's developer switches.
#include "battle/hud/HUDLogController.h"

#include "battle/hud/HUDLog.h"
#include "battle/hud/HUDTake.h"
#include "battle/world/StageBase.h"
#include "battle/world/Unit.h"

namespace UI {

// A copy holds no element of its own: it takes one when its unit activates.
HUDLogController::HUDLogController(const HUDLogController& other) : engine::Component(other) {}

void HUDLogController::Activate(Unit* unit) {
    if (unit == nullptr) return;
    if (!log) log = TakeHUD<HUDLog>("HUDLog");
    HUDLog* line = log.Get();
    if (line == nullptr) return;
    line->Activate(unit->cTrf());
    StageMan* stageMan = StageMan::In();
    const StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    if (stage == nullptr) return;
    if (unit->kind == Unit::Kind::trap) {
        line->ToggleLog(stage->logTrap);
    } else if (unit->kind == Unit::Kind::monster) {
        line->ToggleLog(stage->logMonster);
    }
}

void HUDLogController::DeActivate() {
    if (HUDLog* line = log.Get()) line->Recycle();
    log = nullptr;
}

void HUDLogController::UpdateLog(const std::string& text) {
    if (HUDLog* line = log.Get()) line->UpdateLog(text);
}

void HUDLogController::ToggleLog(bool isOn) {
    if (HUDLog* line = log.Get()) line->ToggleLog(isOn);
}

}  // namespace UI
