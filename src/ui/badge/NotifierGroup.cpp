// The group badge of the older registry.
#include "ui/badge/NotifierGroup.h"

#include "app/AppMan.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/badge/NotifierMan.h"

namespace UI {

// Sums up several data ids in one dot. It registers itself under each id while enabled, so a
// RefreshAll of any of them re-evaluates the whole list, and it gives up the focus when disabled.
void NotifierGroup::Refresh() {
    if (AppMan::HasInstance() && AppMan::In() != nullptr && AppMan::In()->canvasLocked()) return;
    if (button && !button->Interactable()) return;
    bool any = false;
    // The empty table asks whether the id has any condition at all; after the first hit the
    // remaining ids are not looked up.
    for (const std::string& id : dataIds)
        any = any || NotifierMan::In().CheckNotify(id, {}, false);
    notifying_ = any;
    ShowIcon();
    if (onNotified) onNotified(any);
}

void NotifierGroup::SetFocus(bool isOn) {
    focused_ = isOn;
    ShowIcon();
    if (onActivated) onActivated(isOn);
}

void NotifierGroup::ShowIcon() {
    if (icon) icon->SetActive(notifying_ && !focused_);
}

void NotifierGroup::OnEnable() {
    for (const std::string& id : dataIds)
        NotifierMan::In().Register(id, this);
    Refresh();
}

void NotifierGroup::OnDisable() {
    for (const std::string& id : dataIds)
        NotifierMan::In().Unregister(id, this);
    SetFocus(false);
}

}  // namespace UI
