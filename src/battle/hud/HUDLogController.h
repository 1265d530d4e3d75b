// UI::HUDLogController: the owner of a unit's pooled developer log line, which follows the unit.
// Its calls are virtual so that battle tests can watch them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Unit;

namespace UI {

class HUDLog;

class HUDLogController : public engine::Component {
public:
    HUDLogController() = default;
    HUDLogController(const HUDLogController& other);

    engine::Ref<HUDLog> log;

    // Takes a "HUDLog" (once) over the unit's transform with an empty text; a trap shows it while
    // the stage's trap-log flag is set, a monster while the monster-log flag is set, other kinds
    // keep the template's state.
    virtual void Activate(Unit* unit);
    // Returns the line to its pool.
    virtual void DeActivate();
    virtual void UpdateLog(const std::string& text);
    virtual void ToggleLog(bool isOn);
};

}  // namespace UI
