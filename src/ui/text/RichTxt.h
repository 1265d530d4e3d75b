// UI::RichTxt: a rich-text label that follows no text id.
#pragma once

#include <string>
#include <string_view>

#include "ui/text/TextLabel.h"

namespace UI {

class RichTxt : public TextLabel {
public:
    // Follows no id: the id's text is shown once, and the label reports no id.
    std::string langId() const override { return {}; }
    void SetLangId(std::string_view id) override;

    void OnCreate() override;

protected:
    void WriteText(std::string_view str) override { WriteLabel(str); }
};

}  // namespace UI
