// Messages of the table errors.
#include "data/tables/TableErrors.h"

#include <utility>

namespace Tables {

// Builds the error texts from the kind's name. The base class is constructed before the members,
// so the message reads file before file_ takes its contents by move; kind_ and file_ stay
// available to handlers.
TableLoadError::TableLoadError(TableKind kind, std::string file, const std::string& cause)
    : std::runtime_error("design table " + engine::ToString(kind) + " not loaded from " + file + ": " +
                         cause),
      kind_(kind),
      file_(std::move(file)) {}

std::string NotLoadedText(TableKind kind) {
    return "design table Tables::" + engine::ToString(kind) +
           " is read before it was loaded (or its load failed)";
}

TableNotLoadedError::TableNotLoadedError(TableKind kind)
    : std::logic_error(NotLoadedText(kind)), kind_(kind) {}

}  // namespace Tables
