// UI::Pop_UserLevelUp: the player-level-up screen (screen id 26). Only its open parameter is here
// so far; the screen itself comes with the progression screens.
#pragma once

#include <cstdint>

#include "ui/UIObject.h"

namespace UI {

class Pop_UserLevelUp : public UIObject {
public:
    // The level before the rise and the level reached.
    class Data : public UIParam {
    public:
        Data(int32_t before, int32_t reached) : beforeLv(before), lv(reached) {}
        int32_t beforeLv = 0;
        int32_t lv = 0;
    };
};

}  // namespace UI
