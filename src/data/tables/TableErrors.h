// The errors of design-table loading and reading, each naming the table it is about.
#pragma once

#include <stdexcept>
#include <string>

#include "data/tables/TableKind.h"

namespace Tables {

// A table text that is missing, is no JSON or holds a value of the wrong type.
class TableReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// TableMan::Load stopped at this table: the tables after it in registration order stay unloaded.
// what(): "design table Card not loaded from /.../Tables/Card.json: <cause>".
class TableLoadError : public std::runtime_error {
public:
    TableLoadError(TableKind kind, std::string file, const std::string& cause);

    TableKind Kind() const { return kind_; }
    // The file the table's text was looked for in (the resource path when no file can be named).
    const std::string& File() const { return file_; }

private:
    TableKind kind_;
    std::string file_;
};

// The text of TableNotLoadedError, for a reader that logs a table not loaded instead of throwing.
std::string NotLoadedText(TableKind kind);

// Db read from a table that is not loaded, or whose load failed.
class TableNotLoadedError : public std::logic_error {
public:
    explicit TableNotLoadedError(TableKind kind);
    TableKind Kind() const { return kind_; }

private:
    TableKind kind_;
};

}  // namespace Tables
