// The blind behind a screen: its link, its tap and back-key handling, and its look.
#include "ui/loading/Blind.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/LogEx.h"
#include "ui/AndroidBack.h"
#include "ui/UICanvas.h"

namespace UI {

// Set builds the parameter, Param::Open hands it to the canvas, and OnOpen reads it to set up the
// tap, the back key, the link and the alpha. An opening either pushes a back-key handler or takes
// the back-key lock, and OnClose undoes the one that was done, so openings and closings must pair
// up. A tap closes the linked screen rather than the blind itself.
std::shared_ptr<Blind::Param> Blind::Set(UIObject* linkTarget, bool closeOnClick, bool blind) {
    std::shared_ptr<Param> param = NewParam<Param>();
    param->link = linkTarget;
    param->closeOnClick = closeOnClick;
    param->blind = blind;
    return param;
}

std::shared_ptr<Blind::Param> Blind::Set(UIObject* linkTarget) {
    const UIOpt opt = linkTarget != nullptr ? linkTarget->uiOpt : UIOpt::None;
    return Set(linkTarget, UIOptEx::IsVal(opt, UIOpt::CloseEx), UIOptEx::IsVal(opt, UIOpt::Blind));
}

Blind* Blind::Param::Open(UICanvas* uiCanvas) {
    // The canvas takes a shared pointer; a parameter not owned by one gives null here and ends in
    // the error below.
    std::shared_ptr<Param> self = weak_from_this().lock();
    if (!self || uiCanvas == nullptr) {
        LogEx::E(Log::UI, "Blind.Param.Open: needs a parameter from Blind.Set and a canvas");
        return nullptr;
    }
    return dynamic_cast<Blind*>(uiCanvas->Open(UIID::Blind, self));
}

std::shared_ptr<Blind::Param> Blind::blindParam() const {
    return std::dynamic_pointer_cast<Param>(UIObject::param);
}

void Blind::Reset() {
    UIObject::Reset();
    if (Owner() == nullptr) return;
    // Only empty references are filled, so those set in the template are kept.
    if (!imageBlind) imageBlind = GetComponent<engine::Image>();
    if (!buttonClose) buttonClose = GetComponent<engine::Button>();
}

void Blind::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    const std::shared_ptr<Param> p = std::dynamic_pointer_cast<Param>(openParam);
    // Without a blind parameter this is false: the blind ignores taps, locks the back key and
    // stays clear.
    closeOnClick = p && p->closeOnClick;
    if (buttonClose) {
        // Added at each opening so that a copy of the template listens with its own blind.
        const engine::Delegate<void()> click(this, &Blind::OnClick);
        // OnClose leaves the listener in place, so it is removed before being added; otherwise a
        // reopened blind would run OnClick twice for one tap.
        buttonClose->onClick.Remove(click);
        buttonClose->onClick.Add(click);
    }
    if (closeOnClick) {
        AndroidBack::Push(this, &Blind::OnClick);
    } else {
        AndroidBack::SetLock(true);
        // Remembers that this blind holds the lock. OnClose clears the flag as it unlocks, so a
        // repeated close does not release the lock a second time.
        tookBackKey = true;
    }
    UIObject* link = p ? p->link.Get() : nullptr;
    if (link != nullptr) link->AddLink(this);
    linkedObject = link;
    SetAlpha(p && p->blind ? 1.0f : 0.0f);
}

void Blind::OnClose() {
    UIObject::OnClose();
    SetDepth(0.0f);
    if (closeOnClick) {
        // Only its own handler: a screen opened above meanwhile keeps the back key.
        AndroidBack::PopIf(this, &Blind::OnClick);
    } else if (tookBackKey) {
        tookBackKey = false;
        AndroidBack::SetLock(false);
    }
    linkedObject = nullptr;
}

void Blind::OnClick() {
    // The button and the back key both end here, and either may fire while the blind is already
    // closing; the link is then not closed again.
    if (!closeOnClick || isClosed || closingInProgress) return;
    if (UIObject* link = linkedObject.Get()) link->Close();
}

void Blind::SetAlpha(float alpha) {
    if (engine::Image* image = imageBlind.Get()) image->SetAlpha(alpha);
}

void Blind::SetColor(engine::Color color) {
    if (engine::Image* image = imageBlind.Get()) image->SetColor(color);
}

void Blind::SetDepth(float z) {
    if (Owner() == nullptr) return;
    glm::vec3 position = Tf().LocalPosition();
    position.z = z;
    Tf().SetLocalPosition(position);
}

}  // namespace UI
