// UICloseTimer: state changes and the delayed appear.
#include "ui/behaviour/UICloseTimer.h"

#include "engine/render/animator/Animator.h"
#include "engine/routine/TimedCalls.h"
#include "engine/ui/Image.h"
#include "foundation/StringEx.h"
#include "ui/text/UIText.h"

namespace {
// Drives a hint through three states, each setting the image's tap catching and firing an animator
// trigger. Enabling resets to None and may schedule Appear; completion or disabling cancels that
// call by the name held here, so Invoke and Cancel must share it.
constexpr const char* kAppearCall = "Appear";
}

namespace UI {

void UICloseTimer::SetState(State state) {
    state_ = state;
    const char* trigger = "None";
    switch (state) {
        case State::None:
            // None leaves the old text in place and just lets taps through.
            if (btnImage) btnImage->SetRaycastTarget(false);
            break;
        case State::Appear:
            if (btnImage) btnImage->SetRaycastTarget(true);
            if (txtDesc) txtDesc->SetText(StringEx::ToLang(langWarning));
            trigger = "Appear";
            break;
        case State::Complete:
            if (btnImage) btnImage->SetRaycastTarget(true);
            if (txtDesc) txtDesc->SetText(StringEx::ToLang(langClose));
            trigger = "Complete";
            break;
    }
    if (anim) anim->SetTrigger(trigger);
}

void UICloseTimer::OnEnable() {
    SetState(State::None);
    if (isSelfAppear) AppearWithDelay();
}

void UICloseTimer::OnDisable() {
    engine::TimedCalls::Cancel(*this, kAppearCall);
}

void UICloseTimer::AppearWithDelay() {
    engine::TimedCalls::Invoke(*this, kAppearCall, &UICloseTimer::Appear, appearTime);
}

void UICloseTimer::OnComplete() {
    // Cancelled first: if completion comes at 1.5 s of a 2 s wait, the late appear would put the
    // warning back over the close text.
    engine::TimedCalls::Cancel(*this, kAppearCall);
    SetState(State::Complete);
}

}  // namespace UI
