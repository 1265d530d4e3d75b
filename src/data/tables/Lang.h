// Tables::Lang: every text the player reads, in every supported language.
#pragma once

#include <string>
#include <utility>

#include "data/tables/LangTable.h"
#include "foundation/RunState.h"

namespace Tables {

class Lang : public LangTable<Lang> {
public:
    static constexpr TableKind kKind = TableKind::Lang;

    // The font the localized texts use when one is set (a font name; empty while unset).
    static const std::string& font() { return RunState<Font>().name; }
    static void SetFont(std::string name) { RunState<Font>().name = std::move(name); }

private:
    // The font chosen in this run.
    struct Font {
        std::string name;
    };
};

}  // namespace Tables
