// The older badge's registration, refresh and focus.
#include "ui/badge/Notifier.h"

#include "app/AppMan.h"
#include "engine/io/Json.h"
#include "engine/ui/Button.h"
#include "foundation/LogEx.h"

namespace UI {

namespace {

// Ties one badge to the registry by its data id and string table. Refresh asks CheckNotify and
// passes the answer through SetNotifying to the dot and the listener. A click goes to the
// registry's SetFocusEx, which comes back through SetFocus as a toggle change, and Apply then puts
// the dot out for the focused badge.
bool CanvasLocked() {
    return AppMan::HasInstance() && AppMan::In() != nullptr && AppMan::In()->canvasLocked();
}

// The template's string table; a value that is no string is skipped, text that is no object gives
// an empty table.
NotifierMan::Condition ParseData(const std::string& text) {
    NotifierMan::Condition out;
    // The last argument turns parse exceptions off; malformed text yields a discarded value, which
    // the object test below catches.
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        LogEx::W(Log::UI, "Notifier: notifyData is no JSON object: {0}", text);
        return out;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else {
            LogEx::W(Log::UI, "Notifier: notifyData value of {0} is no text", key);
        }
    }
    return out;
}

}  // namespace

void Notifier::SetDataId(const std::string& id) {
    // Must run before dataId_ changes, because the registry finds the entry by the old id.
    if (registered) NotifierMan::In().Unregister(dataId_, this);
    dataId_ = id;
    registered = false;
    if (IsActiveAndEnabled() && !dataId_.empty()) {
        NotifierMan::In().Register(dataId_, this);
        registered = true;
        Refresh();
    }
}

void Notifier::SetData(const NotifierMan::Condition& value) {
    data_ = value;
    Refresh();
}

void Notifier::SetNotifying(bool value) {
    notifying_ = value;
    ShowIcon();
    if (onNotified) onNotified(value);
}

void Notifier::Refresh() {
    // Both early returns leave notifying_ as it was, so the dot keeps its last state.
    if (CanvasLocked()) return;
    if (button && !button->Interactable()) return;
    SetNotifying(NotifierMan::In().CheckNotify(dataId_, data_, checkPartial));
}

void Notifier::Apply() {
    Toggler::Apply();
    if (_toggle) {
        notifying_ = false;
        // Only a condition equal to data_ is dropped, and an empty data_ drops none. Since
        // notifying_ is cleared too, losing the focus does not relight the dot until a refresh
        // finds a match.
        if (!retainOnClick) NotifierMan::In().RemoveCondition(dataId_, data_);
    }
    ShowIcon();
    if (onFocused) onFocused(_toggle);
}

void Notifier::ShowIcon() {
    if (icon) icon->SetActive(notifying_ && !_toggle);
}

void Notifier::OnEnable() {
    // Parsed before Refresh, which matches against data_. A non-empty notifyData replaces a table
    // given through SetData each time the badge is enabled.
    if (!notifyData.empty()) data_ = ParseData(notifyData);
    if (!dataId_.empty()) {
        NotifierMan::In().Register(dataId_, this);
        registered = true;
        Refresh();
    } else {
        SetNotifying(false);
    }
    if (button) button->onClick.Add(engine::Delegate<void()>(this, &Notifier::OnClick));
}

void Notifier::OnDisable() {
    if (registered) NotifierMan::In().Unregister(dataId_, this);
    registered = false;
    if (button) button->onClick.Remove(engine::Delegate<void()>(this, &Notifier::OnClick));
    SetToggle(false);
}

void Notifier::OnClick() {
    NotifierMan::In().SetFocusEx(dataId_, this);
}

}  // namespace UI
