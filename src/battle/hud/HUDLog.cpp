// UI::HUDLog: the developer log line.
#include "battle/hud/HUDLog.h"

namespace UI {

void HUDLog::Activate(engine::Transform* target) {
    HUD::Activate(target);
    // Clears the text a reused line still has from its last unit; whether the holder shows is left
    // to ToggleLog.
    UpdateLog(std::string());
}

void HUDLog::UpdateLog(const std::string& text) {
    if (engine::Text* line = txtLog.Get()) line->SetText(text);
}

void HUDLog::ToggleLog(bool isOn) {
    if (engine::Object* shown = holder.Get()) shown->SetActive(isOn);
}

bool HUDLog::IsShown() const {
    const engine::Object* shown = holder.Get();
    // Without a holder the line counts as not shown.
    return shown != nullptr && shown->ActiveSelf();
}

}  // namespace UI
