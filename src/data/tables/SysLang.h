// Tables::SysLang: the system texts, in the same shape as Tables::Lang.
#pragma once

#include "data/tables/LangTable.h"

namespace Tables {

class SysLang : public LangTable<SysLang> {
public:
    static constexpr TableKind kKind = TableKind::SysLang;
};

}  // namespace Tables
