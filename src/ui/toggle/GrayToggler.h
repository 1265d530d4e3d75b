// UI::GrayToggler: greys a widget out while its state is off: text and image colours, the grey
// material on images (the canvases' shared greyscale sprite material), and buttons that stop
// taking taps. While the component is disabled it still
// hands its state to its children but leaves its own visual alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/text/UIText.h"
#include "ui/toggle/Toggler.h"

namespace UI {

class GrayToggler : public Toggler {
public:
    engine::Color colorDisabled{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color colorEnabled = engine::Color::White();
    // Null is the image's default material.
    std::shared_ptr<const engine::Material> matDisabled;
    std::shared_ptr<const engine::Material> matEnabled;
    std::vector<engine::Ref<UIText>> texts;
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::Image>> imagesByColor;
    std::vector<engine::Ref<engine::Button>> buttons;

    // matDisabled starts as the shared greyscale material.
    GrayToggler();
    GrayToggler(const GrayToggler&) = default;

    void Apply() override;
};

}  // namespace UI
