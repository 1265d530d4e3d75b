// UI::ColorToggler: recolours texts and images by its state, enabled or not.
#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "ui/text/UIText.h"
#include "ui/toggle/Toggler.h"

namespace UI {

class ColorToggler : public Toggler {
public:
    engine::Color colorDisabled{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color colorEnabled = engine::Color::White();
    std::vector<engine::Ref<UIText>> texts;
    std::vector<engine::Ref<engine::Image>> images;

    void Apply() override;
};

}  // namespace UI
