// UI::IToggler: what every on/off state component answers to.
#pragma once

namespace UI {

class IToggler {
public:
    virtual ~IToggler() = default;
    virtual void Apply() = 0;
    virtual void SetToggle(bool isOn) = 0;
    virtual void Toggle() = 0;
};

}  // namespace UI
