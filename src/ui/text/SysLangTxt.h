// UI::SysLangTxt: a plain label that always takes its texts from the system-text table.
#pragma once

#include <string_view>

#include "ui/text/LangTxt.h"

namespace UI {

class SysLangTxt : public LangTxt {
public:
    void ApplyLang(std::string_view id) override { ApplyFrom(id, true); }
};

}  // namespace UI
