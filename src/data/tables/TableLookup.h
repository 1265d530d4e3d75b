// The row look-up conventions shared by the table classes: keyed rows that log and give null, level
// lists that log and then throw, and rows an operation cannot go on without; beside each throwing
// look-up its twin that gives null instead, for readers that carry on with a default.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/EnumNames.h"
#include "foundation/LogEx.h"

namespace Tables::Lookup {

// The row under the id, or null after the error "Wrong Id <id>" (untagged).
template <class Map>
const typename Map::mapped_type* ById(const Map& rows, std::string_view id) {
    if (const auto* row = rows.Find(id)) return row;
    LogEx::E(Log::to, "Wrong Id " + std::string(id));
    return nullptr;
}

// The row of level lv (1 to the number of rows), or null after the error "Wrong lv {0}".
template <class Row>
const Row* TryAtLevel(const std::vector<Row>& rows, int32_t lv) {
    if (lv >= 1 && static_cast<size_t>(lv) <= rows.size()) return &rows[static_cast<size_t>(lv - 1)];
    LogEx::E(Log::to, "Wrong lv {0}", lv);
    return nullptr;
}

// The row of level lv, as TryAtLevel; a level without a row throws std::out_of_range naming the
// table after the same log.
template <class Row>
const Row& AtLevel(const std::vector<Row>& rows, int32_t lv, std::string_view table) {
    if (const Row* row = TryAtLevel(rows, lv)) return *row;
    throw std::out_of_range("Tables::" + std::string(table) + ": no level " + std::to_string(lv) + " (" +
                            std::to_string(rows.size()) + " rows)");
}

// The text Require throws for a row the tables lack, for a reader that logs it instead.
inline std::string NoRowText(std::string_view table, std::string_view id) {
    return "Tables::" + std::string(table) + " has no row \"" + std::string(id) + "\"";
}

// A row that an operation goes on through: its absence (already logged by the look-up) throws
// std::out_of_range naming the table and the id, where a null row would otherwise be read.
template <class Row>
const Row& Require(const Row* row, std::string_view table, std::string_view id) {
    if (row == nullptr) throw std::out_of_range(NoRowText(table, id));
    return *row;
}

// Require(Table::Get(id), ...) without the throw: the row of the keyed table under id, or null.
// A table not loaded puts the text Db() throws in *error (when given); a missing row is logged by
// Table::Get and puts the text Require throws there.
template <class Table>
const typename Table::Data* TryRequire(std::string_view id, std::string* error) {
    if (Table::TryDb(error) == nullptr) return nullptr;
    const typename Table::Data* row = Table::Get(id);
    if (row == nullptr && error != nullptr) *error = NoRowText(engine::ToString(Table::kKind), id);
    return row;
}

}  // namespace Tables::Lookup
