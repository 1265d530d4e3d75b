// UI::ButtonBack: a close button that closes the screen it sits on.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class UIObject;

namespace UI {

class ButtonBack : public engine::Component {
public:
    // Custom: the click is handled elsewhere.
    enum class BackType : int32_t { Close = 0, Custom = 1 };

    BackType backType = BackType::Close;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _button;
    engine::Ref<::UIObject> _root;

    void OnCreate() override;
    // The click listener is added here and removed on disable, so it is held once however often
    // the button is switched on and off.
    void OnEnable() override;
    void OnDisable() override;

    void OnButtonClick();
    // Interactable and hit by taps exactly when on.
    void Toggle(bool isOn);
    // The editor's reset: the button of its own object when empty.
    void Reset();
};

}  // namespace UI
