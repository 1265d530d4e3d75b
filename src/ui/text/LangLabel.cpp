// Localized labels: ids applied from the text tables, and code-set texts that end the following.
#include "ui/text/LangLabel.h"

#include <stdexcept>

#include "data/tables/Lang.h"
#include "data/tables/SysLang.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"

namespace UI {
namespace {

template <class Table>
std::optional<std::string> TextOf(std::string_view id) {
    if (!Table::isLoaded()) {
        LogEx::W(Log::UI, "text id {0}: the text tables are not loaded; the label keeps its text", id);
        return std::nullopt;
    }
    try {
        return Table::Get(id);
    } catch (const std::out_of_range& error) {
        LogEx::E(Log::UI, "text id {0}: {1}", id, error.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> LangLabel::LookUp(std::string_view id, bool fromSysLang) {
    return fromSysLang ? TextOf<Tables::SysLang>(id) : TextOf<Tables::Lang>(id);
}

void LangLabel::OnCreate() {
    TextLabel::OnCreate();
    SetFont();
}

// Runs after the opening screen has written its labels, so a design-time id wins over them.
void LangLabel::OnStart() {
    SetLangId(langID);
}

void LangLabel::SetLangId(std::string_view id) {
    currentLangId = std::string(id);
    ApplyLang(id);
}

void LangLabel::ApplyLang(std::string_view id) {
    ApplyFrom(id, isLangSys);
}

void LangLabel::ApplyFrom(std::string_view id, bool fromSysLang) {
    if (!StringEx::IsOk(id)) return;
    if (std::optional<std::string> found = LookUp(id, fromSysLang)) WriteLabel(*found);
}

void LangLabel::WriteText(std::string_view str) {
    WriteLabel(str);
    currentLangId.clear();
}

}  // namespace UI
