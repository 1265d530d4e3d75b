// ITable: what the registry knows of a loaded table object, whatever its rows are.
#pragma once

#include <string>
#include <string_view>

#include "data/tables/TableKind.h"

namespace Tables {

class TableInfo;

class ITable {
public:
    virtual ~ITable() = default;

    // The data version written by the authoring tool.
    virtual std::string GetVersion() const = 0;
    // Fills the table from its JSON text; throws TableReadError when the text does not read.
    virtual void Init(TableInfo& info, std::string_view json) = 0;
    // The kind this class was made for (the registry checks its factory with it).
    virtual TableKind GetKind() const = 0;
    // True once Init has read the text whole.
    virtual bool IsReadyToUse() const = 0;
};

}  // namespace Tables
