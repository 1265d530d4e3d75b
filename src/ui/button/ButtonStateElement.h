// UI::ButtonStateElement: one visual state of a button with several, with an optional value text.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/text/UIText.h"

namespace UI {

class ButtonStateElement : public engine::Component {
public:
    engine::Ref<UIText> txtValue;

    void SetValue(std::string_view text) {
        if (txtValue != nullptr) txtValue->SetText(text);
    }
};

}  // namespace UI
