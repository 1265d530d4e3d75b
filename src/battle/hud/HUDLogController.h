// UI::HUDLogController: the owner of a unit's pooled debug text, which follows the unit.
#pragma once

#include "engine/core/Component.h"

class Unit;

namespace UI {

class HUDLogController : public engine::Component {
public:
    // Takes the text from its pool (once) to follow the unit; for monsters it shows only while the
    // stage's monster-log flag is set.
    virtual void Activate(Unit* unit) = 0;
    // Returns the text to its pool.
    virtual void DeActivate() = 0;
    virtual void ToggleLog(bool isOn) = 0;

protected:
    HUDLogController() = default;
    HUDLogController(const HUDLogController& other) = default;
};

}  // namespace UI
