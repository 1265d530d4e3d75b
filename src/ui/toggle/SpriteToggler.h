// UI::SpriteToggler: swaps an image's sprite by the stored state (the inverse setting does not
// reach it).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/toggle/Toggler.h"

namespace UI {

class SpriteToggler : public Toggler {
public:
    engine::Ref<engine::Image> image;
    engine::SpritePtr spriteOn;
    engine::SpritePtr spriteOff;

    void Apply() override;
};

}  // namespace UI
