// The one list that maps each table kind to its table class.
#pragma once

#include <memory>

#include "data/tables/ITable.h"
#include "data/tables/TableKind.h"

namespace Tables {

// A new, empty table object of the kind's class; null for Max or a value that is no kind.
std::unique_ptr<ITable> CreateTable(TableKind kind);

}  // namespace Tables
