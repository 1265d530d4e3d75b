// Numbers as text in the invariant culture ('.' decimal mark, ',' group mark, "-" before the
// digits), with the standard formats "D2", "N0", "F1", "G", "E", "P", "X", "R" and custom patterns
// such as "0.00", "0.##", "#,##0.##", "+#;-#;0".
//
// A double is first taken to 15 significant digits (a float to 7), then rounded to what the
// format shows, halves away from zero: 2.675 with "0.00" is 2.68 and 0.125 with "0.00" is 0.13.
// A value that rounds to zero loses its minus sign. Whole numbers keep every digit.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A format text that cannot apply: "D2" given a fraction, a bad composite format, a missing argument.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// An empty format is "G". `bits` is the width of the value's type (for "X" of a negative number).
std::string FormatNumber(double value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});
std::string FormatNumber(int64_t value, std::string_view format = {}, int bits = 64);
std::string FormatNumber(uint64_t value, std::string_view format = {}, int bits = 64);
inline std::string FormatNumber(int32_t value, std::string_view format = {}) {
    return FormatNumber(static_cast<int64_t>(value), format, 32);
}
inline std::string FormatNumber(uint32_t value, std::string_view format = {}) {
    return FormatNumber(static_cast<uint64_t>(value), format, 32);
}

// Invariant-culture parse: optional blanks around, a sign, digits with ',' group marks, one '.',
// an exponent; "Infinity", "-Infinity" and "NaN". nullopt when the text is anything else.
std::optional<double> ParseDouble(std::string_view text);
// The same, with 0 for a text that does not parse.
inline double ParseDoubleOrZero(std::string_view text) {
    return ParseDouble(text).value_or(0.0);
}

}  // namespace engine
