// UI::HUDMergeArrow: an arrow that follows a trap a dragged card could merge into.
#pragma once

#include "battle/hud/HUD.h"

namespace UI {

class HUDMergeArrow : public HUD {
public:
    HUDMergeArrow() = default;
    HUDMergeArrow(const HUDMergeArrow& other) = default;
};

}  // namespace UI
