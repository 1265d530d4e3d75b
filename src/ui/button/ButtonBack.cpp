// UI::ButtonBack: finds its button, image and screen, and closes the screen on a click.
#include "ui/button/ButtonBack.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UIObject.h"

namespace UI {

void ButtonBack::OnCreate() {
    if (_button == nullptr) _button = Owner()->GetComponent<engine::Button>();
    if (_image == nullptr) _image = Owner()->GetComponent<engine::Image>();
    _root = Owner()->GetComponentInParent<::UIObject>(true);
}

void ButtonBack::OnEnable() {
    // OnDisable removes this listener with a delegate built afresh from the same object and
    // method, so both calls must name the same pair or the listener would stay behind.
    if (_button != nullptr) _button->onClick.Add(engine::Delegate<void()>(this, &ButtonBack::OnButtonClick));
}

void ButtonBack::OnDisable() {
    if (_button != nullptr)
        _button->onClick.Remove(engine::Delegate<void()>(this, &ButtonBack::OnButtonClick));
}

// With Custom, or with no UIObject found above the button, the click does nothing here.
void ButtonBack::OnButtonClick() {
    if (backType == BackType::Close && _root != nullptr) _root->Close();
}

void ButtonBack::Toggle(bool isOn) {
    if (_button != nullptr) _button->SetInteractable(isOn);
    if (_image != nullptr) _image->SetRaycastTarget(isOn);
}

// Only the button is looked up; a null image is left for OnCreate to fill.
void ButtonBack::Reset() {
    if (_button == nullptr) _button = Owner()->GetComponent<engine::Button>();
}

}  // namespace UI
