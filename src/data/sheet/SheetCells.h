// Tables::SheetCells: how the text of a sheet cell reads as numbers, truth values, lists and dates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tables::SheetCells {

// Lenient single values: an empty cell or text that is no such value gives nullopt (the getters
// read it as 0 or false). Blanks around the text are allowed.
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<uint64_t> ParseUlong(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

// Strict lists split on '|': an empty piece gives 0, a piece that is no number (or out of the
// type's range) throws std::invalid_argument naming it.
std::vector<int32_t> IntArray(std::string_view text);
std::vector<uint64_t> UlongArray(std::string_view text);
std::vector<float> FloatArray(std::string_view text);
std::vector<double> DoubleArray(std::string_view text);
// Split on ' ' and '|', empty pieces dropped.
std::vector<std::string> StrArray(std::string_view text);
// year|month|day|hour|minute in the device's local time as UTC epoch milliseconds; 0 for an empty
// cell. Throws std::invalid_argument for fewer than five numbers or a date no calendar has.
int64_t DateTimeMs(std::string_view text);

}  // namespace Tables::SheetCells
