// Notifier: a badge of the older registry. It lights its dot while a condition of its data id
// matches its data and it does not hold the focus; its toggle state is the focus.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/badge/INotifier.h"
#include "ui/badge/NotifierMan.h"
#include "ui/toggle/Toggler.h"

namespace UI {

class Notifier : public Toggler, public INotifier {
public:
    // --- template settings ---
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Object> icon;
    // A JSON object of string values, parsed into data when enabled; others are logged and skipped.
    std::string notifyData;
    bool checkPartial = false;
    // The condition stays in the registry when the badge takes the focus.
    bool retainOnClick = false;

    std::function<void(bool)> onNotified;
    std::function<void(bool)> onFocused;

    const std::string& dataId() const { return dataId_; }
    // Moves the registration while enabled.
    void SetDataId(const std::string& id);
    const NotifierMan::Condition& data() const { return data_; }
    void SetData(const NotifierMan::Condition& value);
    bool notifying() const { return notifying_; }
    void SetNotifying(bool value);
    bool focused() const { return _toggle; }

    // Only while the UI is not locked and the button is interactable.
    void Refresh() override;
    void SetFocus(bool isOn) override { SetToggle(isOn); }
    int32_t GetDataLevel() const override { return static_cast<int32_t>(data_.size()); }

    void Apply() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void ShowIcon();

    std::string dataId_;
    NotifierMan::Condition data_;
    bool notifying_ = false;
    bool registered = false;
};

}  // namespace UI
