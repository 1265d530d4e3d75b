// The row look-up conventions shared by the table classes: keyed rows that log and give null, level
// lists that log and then throw, and rows an operation cannot go on without.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/LogEx.h"

namespace Tables::Lookup {

// The row under the id, or null after the error "Wrong Id <id>" (untagged).
template <class Map>
const typename Map::mapped_type* ById(const Map& rows, std::string_view id) {
    if (const auto* row = rows.Find(id)) return row;
    LogEx::E(Log::to, "Wrong Id " + std::string(id));
    return nullptr;
}

// The row of level lv (1 to the number of rows). Any other level writes "Wrong lv {0}" and then
// throws std::out_of_range naming the table.
template <class Row>
const Row& AtLevel(const std::vector<Row>& rows, int32_t lv, std::string_view table) {
    if (lv < 1 || static_cast<size_t>(lv) > rows.size()) {
        LogEx::E(Log::to, "Wrong lv {0}", lv);
        throw std::out_of_range("Tables::" + std::string(table) + ": no level " + std::to_string(lv) + " (" +
                                std::to_string(rows.size()) + " rows)");
    }
    return rows[static_cast<size_t>(lv - 1)];
}

// A row that an operation goes on through: its absence (already logged by the look-up) throws
// std::out_of_range naming the table and the id, where a null row would otherwise be read.
template <class Row>
const Row& Require(const Row* row, std::string_view table, std::string_view id) {
    if (row == nullptr)
        throw std::out_of_range("Tables::" + std::string(table) + " has no row \"" + std::string(id) + "\"");
    return *row;
}

}  // namespace Tables::Lookup
