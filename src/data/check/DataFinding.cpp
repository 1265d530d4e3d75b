// The finding list of the data validator.
#include "data/check/DataFinding.h"

#include <utility>

namespace Tables::Check {

// Builds the one-line report form of a finding and appends new findings in call order, so one that
// concerns a whole table still prints three fields, as in "Trap - prefabName: message".
std::string DataFinding::Text() const {
    std::string text = table;
    text += ' ';
    text += row.empty() ? std::string("-") : row;
    text += ' ';
    text += column.empty() ? std::string("-") : column;
    text += ": ";
    text += message;
    return text;
}

void DataFindings::Add(std::string_view table, std::string_view row, std::string_view column,
                       std::string message) {
    findings_.push_back({std::string(table), std::string(row), std::string(column), std::move(message)});
}

}  // namespace Tables::Check
