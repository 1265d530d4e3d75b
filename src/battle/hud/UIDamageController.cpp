// UI::UIDamageController: damage texts over this transform.
#include "battle/hud/UIDamageController.h"

#include "battle/hud/UIDamage.h"

namespace UI {

// A copy holds no element of its own: it takes one when its unit activates.
UIDamageController::UIDamageController(const UIDamageController& other) : engine::Component(other) {}

void UIDamageController::ShowDamage(const std::string& text) {
    ShowDamage(text, engine::Color::White());
}

void UIDamageController::ShowDamage(const std::string& text, engine::Color color) {
    uiDamage = UIDamage::Gen(&Tf(), text, color);
}

}  // namespace UI
