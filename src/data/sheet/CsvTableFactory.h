// The sheet readers a content tool registers by table kind: the reader of a kind is the class
// named after the kind with "Csv" (Tables::StatCsv for Stat). The game ships none; a tool that
// converts sheets registers its own before it asks for one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/sheet/ICSVTable.h"
#include "data/tables/TableKind.h"

namespace Tables {

class CsvTableFactory {
public:
    using Maker = std::function<std::unique_ptr<ICSVTable>()>;

    // The maker of the kind's reader for the rest of the run; a second one for a kind replaces it,
    // an empty one takes the kind's reader away.
    static void Register(TableKind kind, Maker maker);
    // A new reader of the kind; null when none is registered.
    static std::unique_ptr<ICSVTable> Create(TableKind kind);
    // The reader's class name: "Tables::" + the kind's member name + "Csv".
    static std::string ClassName(TableKind kind);
};

}  // namespace Tables
