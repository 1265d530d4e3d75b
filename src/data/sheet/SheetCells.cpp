// Parsing of sheet cell texts.
#include "data/sheet/SheetCells.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "foundation/ConvertJsTime.h"
#include "foundation/DateTime.h"

namespace Tables::SheetCells {

namespace {

// Turns cell texts into values along two paths. Single values go through ParseNumber, which
// answers nullopt for text it cannot read in full. Number lists are cut by Pieces and read by
// StrictArray, which uses the same ParseNumber but throws on a bad piece. DateTimeMs builds on
// IntArray, so its parts follow the list rules. Trim and Pieces return views into the caller's
// text, which must outlive them.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars accepts no leading plus sign, so it is dropped here: "+12" reads as 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    N value{};
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12a" stops at the "a" and gives nullopt, as does a number
    // too large for N.
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('|', start);
        pieces.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // The last piece is pushed before this exit, so there is one piece more than there are
        // bars: "1|2|" gives "1", "2" and "", and an empty text gives one empty piece.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

template <class N>
std::vector<N> StrictArray(std::string_view text) {
    std::vector<N> values;
    for (std::string_view piece : Pieces(text)) {
        // Blank pieces keep their place as 0, so later positions do not shift: "1||3" gives 1, 0,
        // 3. An empty cell therefore gives a list of one 0, not an empty list.
        if (Trim(piece).empty()) {
            values.push_back(N{});
            continue;
        }
        std::optional<N> value = ParseNumber<N>(piece);
        if (!value)
            throw std::invalid_argument("\"" + std::string(piece) + "\" in \"" + std::string(text) +
                                        "\" is no number");
        values.push_back(*value);
    }
    return values;
}

}  // namespace

std::optional<int64_t> ParseLong(std::string_view text) {
    return ParseNumber<int64_t>(text);
}

std::optional<uint64_t> ParseUlong(std::string_view text) {
    return ParseNumber<uint64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    auto equals = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            // Setting bit 0x20 turns an ASCII capital into its small letter, so the words compared
            // with must be in lower case.
            if ((text[i] | 0x20) != word[i]) return false;
        }
        return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

std::vector<int32_t> IntArray(std::string_view text) {
    return StrictArray<int32_t>(text);
}

std::vector<uint64_t> UlongArray(std::string_view text) {
    return StrictArray<uint64_t>(text);
}

std::vector<float> FloatArray(std::string_view text) {
    return StrictArray<float>(text);
}

std::vector<double> DoubleArray(std::string_view text) {
    return StrictArray<double>(text);
}

std::vector<std::string> StrArray(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of(" |", start);
        const std::string_view piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Neighbouring separators leave empty pieces between them, dropped here: "a | b" gives "a"
        // and "b".
        if (!piece.empty()) pieces.emplace_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

int64_t DateTimeMs(std::string_view text) {
    // Has to come before IntArray, which would turn a blank cell into a single 0 and so fail the
    // count below.
    if (Trim(text).empty()) return 0;
    const std::vector<int32_t> parts = IntArray(text);
    if (parts.size() < 5)
        throw std::invalid_argument("\"" + std::string(text) + "\" is no year|month|day|hour|minute");
    try {
        // Parts after the fifth are ignored, and the seconds are always 0.
        return ConvertJsTime::ToJsTime(
            DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], 0, DateTimeKind::Local));
    } catch (const std::out_of_range& error) {
        // Rethrown as invalid_argument, so a bad date reaches the caller as the same type as a bad
        // number, with the cell text in the message.
        throw std::invalid_argument("\"" + std::string(text) + "\" is no date: " + error.what());
    }
}

}  // namespace Tables::SheetCells
