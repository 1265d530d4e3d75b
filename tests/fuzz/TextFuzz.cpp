// Fuzzes number formats, composite formats, number parsing and the UTF-8 helpers: the input's
// first line is the format text, the rest feeds the values.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/text/Currency.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf8.h"

// Splits the input at its first line break, formats values made from the bytes after it with the
// text before it, and then runs the UTF-8 helpers over the whole input. A FormatError is an
// accepted answer where values are formatted, while a broken text invariant aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t cut = input.find('\n');
    std::string_view format = input.substr(0, cut);
    std::string_view rest = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    double real = 0;
    int64_t whole = 0;
    uint8_t raw[8] = {};
    // Fewer than eight bytes leave the rest of raw zero, and the same eight bytes are then read
    // both as a double and as an integer.
    if (!rest.empty()) std::memcpy(raw, rest.data(), std::min<size_t>(rest.size(), 8));
    std::memcpy(&real, raw, 8);
    std::memcpy(&whole, raw, 8);
    float single = static_cast<float>(real);

    // Formats that cannot apply throw FormatError and nothing else.
    try {
        (void)engine::FormatNumber(real, format);
    } catch (const engine::FormatError&) {
    }
    try {
        (void)engine::FormatNumber(single, format);
    } catch (const engine::FormatError&) {
    }
    try {
        (void)engine::FormatNumber(whole, format);
    } catch (const engine::FormatError&) {
    }
    try {
        (void)engine::Format(format, real, whole, rest, true);
    } catch (const engine::FormatError&) {
    }
    // Without arguments the text must come back untouched, braces included: "{0" stays "{0". No
    // catch surrounds this call, so a throw ends the run.
    if (engine::Format(format) != format) std::abort();

    (void)engine::ParseDouble(rest);
    (void)engine::FormatCurrency(real, format.substr(0, 3));

    std::string clean = engine::SanitizeUtf8(input);
    if (!engine::IsValidUtf8(clean)) std::abort();
    if (engine::Utf8Length(clean) != engine::Utf8Length(input)) std::abort();
    size_t length = engine::Utf8Length(input);
    std::string tail = engine::Utf8Substring(clean, length / 2);
    // With length 5 the tail starts at character 2 and must hold 3.
    if (engine::Utf8Length(tail) != length - length / 2) std::abort();
    if (engine::EncodeUtf8(engine::DecodeUtf8(clean)) != clean) std::abort();
    (void)engine::ContainsHangul(input);
    (void)engine::Utf16Length(input);
    return 0;
}
