// The focus popup's builders, its hole tween, its follow and its tap or timed close.
#include "ui/blind/Pop_BlindFocus.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/routine/TimedCalls.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LogEx.h"
#include "foundation/Tools.h"
#include "ui/UICanvas.h"
#include "ui/UIGame.h"

namespace UI {

namespace {
// Shows a tutorial focus in which the popup's own rectangle is the hole. A static builder fills a
// parameter, Open passes it on, and OnOpen picks tap or timed closing before Focus places and
// shrinks the hole. OnUpdate then keeps the hole on its follow target, if there is one. OnClose
// undoes what the opening set up: the size tween, the timer, the click handler and the target.
constexpr const char* kCloseTimer = "Close";
}

// The constructor runs this too, so new and cleared parameters start alike: tap mode, nothing to
// follow and a wide open hole.
void Pop_BlindFocus::Param::Clear() {
    followTarget = nullptr;
    targetPos = glm::vec3(0.0f);
    targetButton = nullptr;
    onFocusAnimComplete = nullptr;
    onClose = nullptr;
    timer = 0.0f;
    isFocusOnly = false;
    size = glm::vec2(kOpenSize, kOpenSize);
    isWorldTarget = false;
}

Pop_BlindFocus* Pop_BlindFocus::Param::Open() {
    // The lock comes back empty when no shared_ptr owns this parameter, for instance one on the
    // stack; that case is logged and returns null.
    std::shared_ptr<Param> self = weak_from_this().lock();
    if (!self) {
        LogEx::E(Log::UI, "Pop_BlindFocus.Param.Open: needs a parameter from a Pop_BlindFocus builder");
        return nullptr;
    }
    return OpenWith<Pop_BlindFocus>(UIID::Pop_BlindFocus, self);
}

namespace {

// The rectangle's world position and its width and height into the parameter.
void TakeRect(Pop_BlindFocus::Param& p, engine::RectTransform* rect) {
    // Without a rectangle the parameter keeps its defaults, position 0 and size 6000 x 6000.
    if (rect == nullptr) return;
    p.targetPos = rect->Tf().Position();
    p.size = rect->Size();
}

}  // namespace

std::shared_ptr<Pop_BlindFocus::Param> Pop_BlindFocus::Set(engine::Button* targetButton,
                                                           std::function<void()> onFucsAnimComplete,
                                                           std::function<void()> onClose) {
    std::shared_ptr<Param> p = NewParam<Param>();
    p->targetButton = targetButton;
    if (targetButton != nullptr) {
        p->followTarget = targetButton->Owner();
        TakeRect(*p, targetButton->GetComponent<engine::RectTransform>());
        // Set outside TakeRect so that a button with no RectTransform still gives its position.
        p->targetPos = targetButton->Tf().Position();
    }
    p->onFocusAnimComplete = std::move(onFucsAnimComplete);
    p->onClose = std::move(onClose);
    return p;
}

std::shared_ptr<Pop_BlindFocus::Param> Pop_BlindFocus::SetTimer(engine::Button* targetButton, float time) {
    std::shared_ptr<Param> p = Set(targetButton, nullptr, nullptr);
    p->timer = time;
    return p;
}

std::shared_ptr<Pop_BlindFocus::Param> Pop_BlindFocus::SetTimer(engine::RectTransform* rect, float time) {
    // followTarget stays null here, so the hole keeps the position read now even if the rectangle
    // moves later.
    std::shared_ptr<Param> p = NewParam<Param>();
    TakeRect(*p, rect);
    p->timer = time;
    return p;
}

std::shared_ptr<Pop_BlindFocus::Param> Pop_BlindFocus::SetFocus(engine::RectTransform* rect,
                                                                bool isFocusOnly) {
    std::shared_ptr<Param> p = NewParam<Param>();
    TakeRect(*p, rect);
    p->isFocusOnly = isFocusOnly;
    return p;
}

std::shared_ptr<Pop_BlindFocus::Param> Pop_BlindFocus::SetWorldFocus(glm::vec3 worldTargetPos, float width,
                                                                     float height, float time) {
    std::shared_ptr<Param> p = NewParam<Param>();
    p->targetPos = worldTargetPos;
    p->size = glm::vec2(width, height);
    p->timer = time;
    p->isWorldTarget = true;
    return p;
}

std::shared_ptr<Pop_BlindFocus::Param> Pop_BlindFocus::focusParam() const {
    // Null as well when the stored parameter is of another type.
    return std::dynamic_pointer_cast<Param>(UIObject::param);
}

void Pop_BlindFocus::Reset() {
    UIObject::Reset();
    if (Owner() == nullptr) return;
    // A button that is already set is kept; otherwise it is the child named "Btn" that the
    // template creates.
    if (!btn) {
        if (engine::Object* child = Owner()->Find("Btn")) btn = child->GetComponent<engine::Button>();
    }
}

void Pop_BlindFocus::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    const std::shared_ptr<Param> p = std::dynamic_pointer_cast<Param>(openParam);
    if (!p) {
        LogEx::E(Log::UI, "Pop_BlindFocus opened without a Pop_BlindFocus.Param");
        return;
    }
    followTarget = p->followTarget;
    if (btn) {
        btn->Owner()->SetActive(!p->isFocusOnly);
        // Emptied before adding, so that a reopened popup calls OnTap once per tap.
        btn->onClick.Clear();
        if (p->timer > 0.0f) {
            // No click handler is added in timed mode, so a tap on the hole lands on the button
            // and does nothing.
            engine::TimedCalls::Invoke(*this, kCloseTimer, p->timer, [this] { Close(); });
        } else {
            btn->onClick.Add(engine::Delegate<void()>(this, &Pop_BlindFocus::OnTap));
        }
    } else if (p->timer > 0.0f) {
        // The timer works without a button too; there is then nothing to tap.
        engine::TimedCalls::Invoke(*this, kCloseTimer, p->timer, [this] { Close(); });
    }
    Focus(*p);
}

void Pop_BlindFocus::OnTap() {
    // Copies: closing clears the parameter, and the tutorial's callback may close us first.
    const std::shared_ptr<Param> p = focusParam();
    if (!p) return;
    std::function<void()> onClose = p->onClose;
    engine::Ref<engine::Button> target = p->targetButton;
    if (onClose) onClose();
    // The target's handlers run after onClose and before Close, so they still find the popup open
    // unless onClose closed it.
    if (target) target->onClick.Invoke();
    Close();
}

// Places the hole at once and animates just its size. A world target is converted from the main
// camera's view to the UI camera's; other targets are used as they are.
void Pop_BlindFocus::Focus(const Param& p) {
    if (p.isWorldTarget) {
        engine::Camera* mainCamera = engine::Camera::Main();
        engine::Camera* uiCamera = uiCanvas ? uiCanvas->worldCamera() : nullptr;
        if (mainCamera != nullptr && uiCamera != nullptr) {
            Tools::WorldToScreen(*mainCamera, *uiCamera, Tf(), p.targetPos);
        } else {
            LogEx::W(Log::UI, "Pop_BlindFocus: no camera to place a world target, left at its world point");
            Tf().SetPosition(p.targetPos);
        }
    } else {
        Tf().SetPosition(p.targetPos);
    }
    if (!rt) return;
    // An earlier size tween has to go first, or both would write the size.
    engine::Tweens::Kill(rt.Get(), true);
    // Copied because the parameter may be cleared by a close before the tween ends.
    std::function<void()> done = p.onFocusAnimComplete;
    // A 200 x 80 target gets a 210 x 90 hole: kMargin is added once to each dimension, not once
    // per side.
    engine::WidgetTweens::Size(*rt, p.size + glm::vec2(kMargin, kMargin), kFocusSeconds).OnComplete([done] {
        if (done) done();
    });
}

void Pop_BlindFocus::OnUpdate() {
    if (engine::Object* target = followTarget.Get()) Tf().SetPosition(target->Tf().Position());
}

// Touches the size alone: the follow target, timer and click handler stay, so the popup can still
// close by tap or timer while the hole is wide.
void Pop_BlindFocus::StopFocus() {
    if (!rt) return;
    engine::Tweens::Kill(rt.Get(), true);
    engine::WidgetTweens::Size(*rt, glm::vec2(kOpenSize, kOpenSize), kFocusSeconds);
}

void Pop_BlindFocus::OnClose() {
    if (rt) engine::Tweens::Kill(rt.Get(), true);
    // A timer left running would close the next opening of this popup too early.
    engine::TimedCalls::Cancel(*this, kCloseTimer);
    if (btn) btn->onClick.Clear();
    followTarget = nullptr;
    UIObject::OnClose();
}

}  // namespace UI
