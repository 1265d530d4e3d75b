// Encoding and checked decoding of the save-file layout.
#include "engine/io/SaveFileFormat.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>

namespace engine {
namespace {

// Turns a list of strings into the bytes of a save file and back, touching no file itself. Encode
// puts a checksum on the header and on each string. Decode walks the same layout from the front,
// shrinking one view of the input as it goes, and stops at the first thing that does not fit, so
// the strings gathered before that point are kept. The small parsers accept just the spelling that
// Encode produces, which makes a changed digit or blank show up as damage.
constexpr std::string_view kMagic = "DVSAVE 1 ";
constexpr size_t kMaxLineLength = 64;

// Starts from zlib's initial value and carries the running checksum from piece to piece, so the
// split does not affect the result. Empty input gives 0, written as "00000000".
uint32_t Crc(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes 32-bit lengths: feed large strings in pieces.
    while (!bytes.empty()) {
        const size_t piece = std::min<size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(piece));
        bytes.remove_prefix(piece);
    }
    return static_cast<uint32_t>(crc);
}

std::string Hex(uint32_t value) {
    // Eight digits and the terminating null; %08x pads, so 0x1a2b becomes "00001a2b".
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// A decimal without sign or leading zeros (except "0"), fitting in size_t.
bool ParseCount(std::string_view text, size_t& value) {
    // Nineteen digits reach at most 9999999999999999999, which is below 2^64. "007" is refused,
    // "0" is accepted.
    if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0')) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool ParseCrc(std::string_view text, uint32_t& value) {
    if (text.size() != 8) return false;
    // from_chars would also take upper-case digits, which Hex never writes, so they are refused
    // first.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc{} && end == text.data() + text.size();
}

// Takes the next line (without its '\n') off the front; false when there is no whole short line.
bool TakeLine(std::string_view& bytes, std::string_view& line) {
    // The extra character leaves room for the newline itself: a line of 64 characters passes, one
    // of 65 does not. This also bounds the search when damaged input has no newline.
    const size_t end = bytes.substr(0, kMaxLineLength + 1).find('\n');
    if (end == std::string_view::npos) return false;
    line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    return true;
}

// "<number> <crc>" split at the single blank.
bool SplitPair(std::string_view line, std::string_view& first, std::string_view& second) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    first = line.substr(0, blank);
    second = line.substr(blank + 1);
    return true;
}

}  // namespace

std::string SaveFileFormat::Encode(const std::vector<std::string>& strings) {
    // An estimate to avoid regrowth, not a limit. The string "abc" takes 15 bytes: "3 ", eight
    // digits, a newline, the text and a newline.
    size_t total = 32;
    for (const std::string& text : strings) total += text.size() + 32;
    std::string out;
    out.reserve(total);
    std::string head = std::string(kMagic) + std::to_string(strings.size());
    out += head;
    out += ' ';
    out += Hex(Crc(head));
    out += '\n';
    for (const std::string& text : strings) {
        out += std::to_string(text.size());
        out += ' ';
        out += Hex(Crc(text));
        out += '\n';
        out += text;
        out += '\n';
    }
    return out;
}

SaveFileParse SaveFileFormat::Decode(std::string_view bytes) {
    SaveFileParse result;
    if (bytes.empty()) {
        result.problem = "the file is empty";
        return result;
    }
    std::string_view line;
    std::string_view countText;
    std::string_view crcText;
    uint32_t crc = 0;
    // The order matters: substr throws when its start lies past the end, so the prefix comparison
    // must reject a short line before SplitPair's argument cuts the prefix off.
    if (!TakeLine(bytes, line) || line.substr(0, kMagic.size()) != kMagic ||
        !SplitPair(line.substr(kMagic.size()), countText, crcText) ||
        !ParseCount(countText, result.announced) || !ParseCrc(crcText, crc) ||
        Crc(line.substr(0, kMagic.size() + countText.size())) != crc) {
        // ParseCount may already have stored a count that the checksum then disproved.
        result.announced = 0;
        result.problem = "the header is damaged";
        return result;
    }
    result.headerValid = true;
    // Never trust the count for a reservation: a damaged count could ask for anything.
    result.strings.reserve(std::min<size_t>(result.announced, 1024));
    for (size_t index = 0; index < result.announced; ++index) {
        std::string_view lengthText;
        size_t length = 0;
        // Taken before TakeLine, which consumes input, to tell a file ending between records from
        // a broken record line.
        const bool atEnd = bytes.empty();
        if (!TakeLine(bytes, line) || !SplitPair(line, lengthText, crcText) || !ParseCount(lengthText, length) ||
            !ParseCrc(crcText, crc)) {
            result.problem = atEnd ? "the file ends after " : "a damaged record after ";
            result.problem += std::to_string(index) + " of " + std::to_string(result.announced) + " strings";
            return result;
        }
        // The size test comes first so that bytes[length] stays in range. With length 3, "abc\n"
        // passes and "abc" fails.
        if (length >= bytes.size() || bytes[length] != '\n') {
            result.problem = "string " + std::to_string(index + 1) + " of " + std::to_string(result.announced) +
                             " is cut short";
            return result;
        }
        const std::string_view text = bytes.substr(0, length);
        if (Crc(text) != crc) {
            result.problem = "string " + std::to_string(index + 1) + " of " + std::to_string(result.announced) +
                             " fails its checksum";
            return result;
        }
        result.strings.emplace_back(text);
        bytes.remove_prefix(length + 1);
    }
    // All the strings are kept here, but whole stays false, so the store treats the file as
    // damaged.
    if (!bytes.empty()) {
        result.problem = std::to_string(bytes.size()) + " stray bytes after the last string";
        return result;
    }
    result.whole = true;
    return result;
}

}  // namespace engine
