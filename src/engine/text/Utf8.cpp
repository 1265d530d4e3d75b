// UTF-8 decoding with replacement of bad sequences.
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Reads UTF-8 one character at a time and offers counting, cutting, converting and repairing on
// top of that. Utf8CharLength is the one place that decides whether bytes are well formed, and
// NextUtf8 decodes what it accepts or steps over one byte and yields the replacement character.
// The loops here end because each step moves the offset forward by at least one byte. AppendUtf8
// is the reverse and refuses code points that UTF-8 may not carry, so encoded text passes
// IsValidUtf8.
constexpr char32_t kReplacement = 0xFFFD;

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

}  // namespace

size_t Utf8CharLength(std::string_view text, size_t at) {
    // Zero stands for the end of the text as well as for a bad sequence, so callers check the
    // offset themselves.
    if (at >= text.size()) return 0;
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    // The well-formed forms of RFC 3629. The second byte's range shuts out overlong forms (after E0
    // and F0), surrogates (after ED) and code points past U+10FFFF (after F4).
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong forms, so they fall to the last branch with stray
    // continuation bytes and F5 to FF.
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is bad, and testing it here keeps the reads below
    // inside the view.
    if (at + length > text.size()) return 0;
    if (!InRange(static_cast<unsigned char>(text[at + 1]), low, high)) return 0;
    for (size_t k = 2; k < length; ++k)
        if (!InRange(static_cast<unsigned char>(text[at + k]), 0x80, 0xBF)) return 0;
    return length;
}

// `at` must be inside the text: the lead byte is read even when the length is 0. On return `at`
// stands at the next character.
char32_t NextUtf8(std::string_view text, size_t& at) {
    const size_t length = Utf8CharLength(text, at);
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // A bad sequence costs one byte and the next call starts at the byte after it, so a cut-off E2
    // 82 yields two replacement characters.
    if (length <= 1) {
        ++at;
        return length == 1 ? lead : kReplacement;
    }
    // Checked above: only the payload bits are left to gather.
    auto bits = [&](size_t k) -> char32_t { return static_cast<unsigned char>(text[at + k]) & 0x3F; };
    char32_t value;
    if (length == 2) {
        value = (static_cast<char32_t>(lead & 0x1F) << 6) | bits(1);
    } else if (length == 3) {
        // Four bits from the lead and six from both others: E2 82 AC gives 0x2000 + 0x80 + 0x2C =
        // U+20AC.
        value = (static_cast<char32_t>(lead & 0x0F) << 12) | (bits(1) << 6) | bits(2);
    } else {
        value = (static_cast<char32_t>(lead & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
    }
    at += length;
    return value;
}

namespace {

// The byte offset of character `index` (the text's size when past the end).
size_t OffsetOf(std::string_view text, size_t index) {
    size_t i = 0;
    // Characters differ in width, so the text is walked from its start and the cost grows with
    // `index`.
    while (index > 0 && i < text.size()) {
        NextUtf8(text, i);
        --index;
    }
    return i;
}

}  // namespace

// A bad byte counts as one character, the same measure Utf8Substring uses for its start and count.
size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count)
        NextUtf8(text, i);
    return count;
}

size_t Utf16Length(std::string_view text) {
    size_t count = 0;
    // Code points above U+FFFF take a surrogate pair in UTF-16, hence two units.
    for (size_t i = 0; i < text.size();)
        count += NextUtf8(text, i) > 0xFFFF ? 2 : 1;
    return count;
}

// Start and count are in characters: in the bytes 61 C3 B1 62, start 1 and count 1 give offsets 1
// to 3, the middle character. A start past the end gives an empty string. Bad bytes inside the
// range are copied as they are.
std::string Utf8Substring(std::string_view text, size_t start, size_t count) {
    size_t begin = OffsetOf(text, start);
    // Everything to the end is wanted, so the second walk is skipped.
    if (count == std::string_view::npos) return std::string(text.substr(begin));
    size_t end = begin + OffsetOf(text.substr(begin), count);
    return std::string(text.substr(begin, end - begin));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A character takes at least one byte, so this is enough room for the result.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        out += NextUtf8(text, i);
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Surrogates and values past U+10FFFF are swapped before the width is chosen; otherwise the
    // three-byte branch would write a form that Utf8CharLength rejects.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte's high bits announce the length and the following bytes carry six bits
        // apiece: U+00F1 becomes C3 B1.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    // A lower bound that fits ASCII exactly; wider characters make the string grow.
    out.reserve(codePoints.size());
    for (char32_t c : codePoints)
        AppendUtf8(out, c);
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8CharLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8CharLength(text, i);
        if (length == 0) {
            // The replacement takes three bytes for one bad byte, so the result can be longer than
            // the input and pass the reserved size.
            AppendUtf8(out, kReplacement);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

bool ContainsHangul(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t c = NextUtf8(text, i);
        // Tests Hangul syllables and compatibility jamo. The replacement character is outside both
        // ranges, so bad bytes do not give a match.
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3130 && c <= 0x318F)) return true;
    }
    return false;
}

}  // namespace engine
