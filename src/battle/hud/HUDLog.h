// UI::HUDLog: a developer log line over a unit.
#pragma once

#include <string>

#include "battle/hud/HUD.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace UI {

class HUDLog : public HUD {
public:
    HUDLog() = default;
    HUDLog(const HUDLog& other) : HUD(other), txtLog(other.txtLog), holder(other.holder) {}

    engine::Ref<engine::Text> txtLog;
    engine::Ref<engine::Object> holder;

    // Follows the target with an empty text.
    void Activate(engine::Transform* target) override;
    void UpdateLog(const std::string& text);
    void ToggleLog(bool isOn);
    bool IsShown() const;
};

}  // namespace UI
