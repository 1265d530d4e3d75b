// HudBase: an element of the HUD canvas, filed there under its object's name.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace UI {

class Hud;

class HudBase : public engine::Component {
public:
    // Set by the canvas that found the element.
    engine::Ref<Hud> hud;
};

}  // namespace UI
