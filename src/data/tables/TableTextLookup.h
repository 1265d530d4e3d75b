// TableTextLookup: the game's texts from the text tables Lang and SysLang, installed on
// Port<TextLookup> when the tables load.
#pragma once

#include "foundation/TextLookup.h"

namespace Tables {

class TableTextLookup : public TextLookup {
public:
    // An id reads as itself while its table is not loaded, as before any load.
    std::string Lang(std::string_view id) const override;
    std::string SysLang(std::string_view id) const override;
};

}  // namespace Tables
