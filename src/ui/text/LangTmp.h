// UI::LangTmp: a rich-text label localized from its text id. It applies the design-time id again
// each time it is enabled, so a re-shown label with an id drops any text code wrote meanwhile.
#pragma once

#include "engine/io/DeviceInfo.h"
#include "ui/text/LangLabel.h"

namespace UI {

class LangTmp : public LangLabel {
public:
    // Rich-text labels keep the font of their template.
    void SetFont() override {}
    // The design-time id in the language now active; for a caller that switches languages in place.
    void OnChangeLang(engine::SystemLanguage /*lang*/) { ApplyLang(langID); }

    void OnCreate() override;
    void OnEnable() override { ApplyLang(langID); }
};

}  // namespace UI
