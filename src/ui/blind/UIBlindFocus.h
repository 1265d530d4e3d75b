// UIBlindFocus: the focus hole as a plain component a screen can carry, shrinking onto a button or
// a rectangle and following it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace UI {

class UIBlindFocus : public engine::Component {
public:
    // The hole; its own object's rectangle when the template left it empty.
    engine::Ref<engine::RectTransform> rect;
    // Followed each frame when set.
    engine::Ref<engine::RectTransform> focusTarget;

    // Shows the blind on the button; the button's next click calls onClick once, and every click of
    // it stops the follow and hides the blind.
    void FocusButton(engine::Button* button, std::function<void()> onClick,
                     std::function<void()> onFocusAnimComplete);
    // Follows the rectangle and shrinks the hole onto it (its size + 10 each way) in 0.25 s.
    void FocusRect(engine::RectTransform* targetRect, std::function<void()> onFocusAnimComplete);
    // Widens the hole to 6000 x 6000 in 0.25 s.
    void StopFocus();
    void Toggle(bool isOn);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    std::function<void()> pendingClick;
};

}  // namespace UI
