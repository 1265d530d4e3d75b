// The component form of the focus hole.
#include "ui/blind/UIBlindFocus.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/blind/Pop_BlindFocus.h"

namespace UI {

// Moves and shrinks its own rectangle onto a target, then follows that target each frame.
// FocusButton also switches the object on and hooks the button's click, which runs the pending
// callback, drops the target and switches the object off again. The margin, duration and open size
// come from Pop_BlindFocus, so both forms look alike.
void UIBlindFocus::OnCreate() {
    if (!rect) rect = GetComponent<engine::RectTransform>();
}

void UIBlindFocus::FocusRect(engine::RectTransform* targetRect, std::function<void()> onFocusAnimComplete) {
    // Stored before the check, so passing null ends the following.
    focusTarget = targetRect;
    if (targetRect == nullptr || !rect) return;
    rect->Tf().SetPosition(targetRect->Tf().Position());
    engine::Tweens::Kill(rect.Get(), true);
    const glm::vec2 size = targetRect->Size() + glm::vec2(Pop_BlindFocus::kMargin, Pop_BlindFocus::kMargin);
    engine::WidgetTweens::Size(*rect, size, Pop_BlindFocus::kFocusSeconds)
        .OnComplete([done = std::move(onFocusAnimComplete)] {
            if (done) done();
        });
}

void UIBlindFocus::FocusButton(engine::Button* button, std::function<void()> onClick,
                               std::function<void()> onFocusAnimComplete) {
    if (button == nullptr) return;
    Toggle(true);
    FocusRect(button->GetComponent<engine::RectTransform>(), std::move(onFocusAnimComplete));
    pendingClick = std::move(onClick);
    // The handler sits on the button and may outlive this component, so it holds a reference and
    // tests it rather than capturing this.
    engine::Ref<UIBlindFocus> self(this);
    button->onClick.Add([self] {
        UIBlindFocus* blind = self.Get();
        if (blind == nullptr) return;
        // Taken out before the call, so a further click finds nothing left to run.
        std::function<void()> call = std::move(blind->pendingClick);
        blind->pendingClick = nullptr;
        if (call) call();
        blind->focusTarget = nullptr;
        blind->Toggle(false);
    });
}

void UIBlindFocus::StopFocus() {
    // The target is kept, so the hole goes on following it while it widens.
    if (!rect) return;
    engine::Tweens::Kill(rect.Get(), true);
    engine::WidgetTweens::Size(*rect, glm::vec2(Pop_BlindFocus::kOpenSize, Pop_BlindFocus::kOpenSize),
                               Pop_BlindFocus::kFocusSeconds);
}

void UIBlindFocus::Toggle(bool isOn) {
    Owner()->SetActive(isOn);
}

void UIBlindFocus::OnUpdate() {
    if (engine::RectTransform* target = focusTarget.Get()) {
        if (rect) rect->Tf().SetPosition(target->Tf().Position());
    }
}

void UIBlindFocus::OnDisable() {
    if (rect) engine::Tweens::Kill(rect.Get(), true);
}

}  // namespace UI
