// NotifierGroup: an older-registry badge over several data ids, lit while any of them has a
// condition and it does not hold the focus.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/badge/INotifier.h"

namespace UI {

class NotifierGroup : public engine::Component, public INotifier {
public:
    std::vector<std::string> dataIds;
    engine::Ref<engine::Object> icon;
    engine::Ref<engine::Button> button;
    std::function<void(bool)> onNotified;
    std::function<void(bool)> onActivated;

    bool notifying() const { return notifying_; }
    bool focused() const { return focused_; }

    // Only while the UI is not locked and the button is interactable.
    void Refresh() override;
    void SetFocus(bool isOn) override;
    int32_t GetDataLevel() const override { return 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowIcon();

    bool notifying_ = false;
    bool focused_ = false;
};

}  // namespace UI
