// TupleKeyConverter: tuple key texts and the read of a map keyed by them.
#include "foundation/TupleKeyConverter.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace {

// Returns a view into text, so it lives no longer than the text does. Text of blanks alone gives
// an empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

int32_t ParseDecimal(std::string_view text) {
    std::string_view digits = text;
    // from_chars accepts a leading minus but no plus, so "+5" needs its sign dropped. It skips no
    // blanks either, which is why ReadJson trims first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("tuple key number is out of range: " + std::string(text));
    // The end test refuses trailing characters: "12x" parses as 12 but stops at the x.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        throw std::invalid_argument("tuple key number is not a decimal integer: " + std::string(text));
    return value;
}

}  // namespace

std::optional<std::vector<std::string>> TupleKeyConverter::ConvertTuple(std::string_view _string) {
    if (_string.find('(') == std::string_view::npos) return std::nullopt;
    // The '(' test above ensures at least one character, without which substr(1) would throw.
    std::string_view working = _string.substr(1);
    if (_string.find(')') != std::string_view::npos && !working.empty()) working.remove_suffix(1);
    if (_string.find(',') == std::string_view::npos) return std::nullopt;
    std::vector<std::string> parts;
    size_t start = 0;
    // Each round takes the text up to the next comma, and the last round takes the remainder.
    // Empty pieces are kept, so "(a,,b)" gives three parts with an empty middle one.
    while (true) {
        const size_t comma = working.find(',', start);
        parts.emplace_back(
            working.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

TupleKeyConverter::Map TupleKeyConverter::ReadJson(const engine::Json& reader) {
    if (!reader.is_object()) throw std::invalid_argument("a tuple-keyed map is read from a JSON object");
    Map map;
    for (const auto& [name, value] : reader.items()) {
        // This ends the whole read and does not skip the member: tuple names after it are ignored,
        // while entries already read stay in the map.
        if (name.find('(') == std::string::npos || name.find(')') == std::string::npos) break;
        const auto parts = ConvertTuple(name);
        if (!parts) continue;
        // Guards the three indexed reads below. Parts past the third are ignored, so "(a, 1, b,
        // c)" gives the same key as "(a, 1, b)".
        if (parts->size() < 3) throw std::out_of_range("tuple key has fewer than three parts: " + name);
        if (!value.is_number_integer())
            throw std::invalid_argument("tuple key " + name + " does not hold an integer");
        // Unsigned values are checked as uint64_t, since 18446744073709551615 read as int64_t
        // would become -1 and seem to fit.
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                              : std::in_range<int32_t>(value.get<int64_t>());
        if (!fits) throw std::out_of_range("tuple value is out of range: " + name);
        const auto number = value.get<int64_t>();
        // Trimming makes "(a,1,b)" and "( a, 1, b )" equal keys. A throw from ParseDecimal
        // abandons the local map, so callers get no partial result.
        map.Set(Key(std::string(Trimmed((*parts)[0])), ParseDecimal(Trimmed((*parts)[1])),
                    std::string(Trimmed((*parts)[2]))),
                static_cast<int32_t>(number));
    }
    return map;
}

TupleKeyConverter::Map TupleKeyConverter::ReadJsonText(std::string_view text) {
    std::string error;
    const auto parsed = engine::ParseJson(text, &error);
    if (!parsed) throw std::invalid_argument("tuple-keyed map: " + error);
    return ReadJson(*parsed);
}
