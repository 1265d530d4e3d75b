// UI::UIDamageController: shows a rising, fading damage text over its own transform.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace UI {

class UIDamage;

class UIDamageController : public engine::Component {
public:
    UIDamageController() = default;
    UIDamageController(const UIDamageController& other);

    engine::Ref<UIDamage> uiDamage;

    // White text.
    void ShowDamage(const std::string& text);
    void ShowDamage(const std::string& text, engine::Color color);
};

}  // namespace UI
