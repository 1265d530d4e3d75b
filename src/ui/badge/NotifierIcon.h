// NotifierIcon: the red dot of a badge, shown or hidden by the badge that owns it.
#pragma once

#include "engine/core/Component.h"

namespace UI {

// Sits on the dot's own object; its showing state survives the object being switched off, so the
// dot comes back as it was when its screen opens again.
class NotifierIcon : public engine::Component {
public:
    bool showing() const { return showing_; }
    // Stores the state and switches the dot's object on or off with it.
    void SetShowing(bool isOn);
    // Switches the dot's object without touching the stored state.
    void Show(bool isOn);

    void OnEnable() override;

private:
    bool showing_ = false;
};

}  // namespace UI
