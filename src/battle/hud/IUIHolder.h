// UI::IUIHolder: the stage's main panel as the battle sees it: where the units' HUD elements are
// parented and where the start button sits.
#pragma once

namespace engine {
class Transform;
}

namespace UI {

class IUIHolder {
public:
    virtual ~IUIHolder() = default;
    virtual engine::Transform* GetHudHolder() = 0;
    virtual engine::Transform* GetStartBtnTrf() = 0;
};

}  // namespace UI
