// TableTextCheck: a table's text read once more with the validator's strictness: keys no column
// takes, columns a row leaves out, and row keys that differ from the row's id.
#pragma once

#include <string_view>

#include "data/check/DataFinding.h"
#include "data/tables/TableKind.h"

namespace Tables::Check {

class TableTextCheck {
public:
    // `text` is the table's file as the loader read it. A table extra (a member beside "data")
    // that is missing counts only when the table has rows: an empty placeholder may leave it out.
    static void Run(TableKind kind, std::string_view text, DataFindings& findings);
};

}  // namespace Tables::Check
