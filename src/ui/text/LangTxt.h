// UI::LangTxt: a plain label localized from its text id, applied once when it starts.
#pragma once

#include "ui/text/LangLabel.h"

namespace UI {

class LangTxt : public LangLabel {
public:
    // The engine's labels pick their fonts by script from the font list, so a font named by the
    // text table has no per-label setting to replace: the template's look stays either way.
    void SetFont() override {}
};

}  // namespace UI
