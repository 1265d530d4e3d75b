// The text tables' look-up of the game's texts.
#include "data/tables/TableTextLookup.h"

#include "data/tables/Lang.h"
#include "data/tables/SysLang.h"

namespace Tables {

namespace {

template <class Table>
std::string TextOf(std::string_view id) {
    if (!Table::isLoaded()) return std::string(id);
    return Table::Get(id);
}

}  // namespace

std::string TableTextLookup::Lang(std::string_view id) const {
    return TextOf<Tables::Lang>(id);
}

std::string TableTextLookup::SysLang(std::string_view id) const {
    return TextOf<Tables::SysLang>(id);
}

}  // namespace Tables
