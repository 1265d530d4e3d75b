// Tables::Lang: every text the player reads, in every supported language.
#pragma once

#include <string>
#include <utility>

#include "data/tables/LangTable.h"

namespace Tables {

class Lang : public LangTable<Lang> {
public:
    static constexpr TableKind kKind = TableKind::Lang;

    // The font the localized texts use when one is set (a font name; empty while unset).
    static const std::string& font() { return font_; }
    static void SetFont(std::string name) { font_ = std::move(name); }

private:
    static inline std::string font_;
};

}  // namespace Tables
