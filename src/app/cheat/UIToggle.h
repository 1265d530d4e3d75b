// UI::UIToggle: an on/off switch of the developer configuration panel: a button that flips it and
// a check mark shown while it is on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace UI {

class UIToggle : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Object> checkmark;

    UIToggle() = default;
    UIToggle(const UIToggle& other)
        : engine::Component(other), button(other.button), checkmark(other.checkmark), isOn_(other.isOn_) {}

    void OnCreate() override {
        if (engine::Button* tap = button.Get()) tap->onClick.Add(engine::Delegate<void()>(this, &UIToggle::Flip));
        Show();
    }
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) {
        isOn_ = on;
        Show();
    }
    void Flip() { SetIsOn(!isOn_); }

private:
    void Show() {
        if (engine::Object* mark = checkmark.Get()) mark->SetActive(isOn_);
    }

    bool isOn_ = false;
};

}  // namespace UI
