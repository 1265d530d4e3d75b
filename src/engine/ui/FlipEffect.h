// FlipEffect: mirrors a UI graphic about its rectangle's centre, horizontally and/or vertically,
// without touching its transform (a card ghost over a mirrored floor).
#pragma once

#include "engine/ui/UiEffect.h"

namespace engine {

class FlipEffect : public UiEffect {
public:
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetFlip(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    void Modify(const Graphic& graphic, GraphicDrawContext& context) const override;

private:
    bool horizontal_ = true;
    bool vertical_ = false;
};

}  // namespace engine
