// UI::GrayToggler: greys a widget out while its state is off: text and image colours, the greyscale
// look on images, and buttons that stop taking taps. While the component is disabled it still
// hands its state to its children but leaves its own visual alone.
#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/text/UIText.h"
#include "ui/toggle/Toggler.h"

namespace UI {

class GrayToggler : public Toggler {
public:
    engine::Color colorDisabled{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color colorEnabled = engine::Color::White();
    // The engine draws greyscale as an image look rather than a material of its own.
    engine::ImageLook matDisabled = engine::ImageLook::Greyscale;
    engine::ImageLook matEnabled = engine::ImageLook::Normal;
    std::vector<engine::Ref<UIText>> texts;
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::Image>> imagesByColor;
    std::vector<engine::Ref<engine::Button>> buttons;

    void Apply() override;
};

}  // namespace UI
