// UiEffect: the base of the effects that change how a graphic on the same object draws (flip, hue,
// shine). Each runs before the graphic draws (to change the context) and after (to add to it).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GraphicDrawContext.h"

namespace engine {

class Graphic;

class UiEffect : public Component {
public:
    virtual void Modify(const Graphic& /*graphic*/, GraphicDrawContext& /*context*/) const {}
    virtual void AddAfter(const Graphic& /*graphic*/, GraphicDrawContext& /*context*/) const {}
};

}  // namespace engine
