// UTF-8 decoding with replacement of bad sequences.
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character at `i`, moving `i` past it; a bad sequence takes one byte.
char32_t Next(std::string_view text, size_t& i) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length;
    char32_t value;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(length);
    return value;
}

// The byte offset of character `index` (the text's size when past the end).
size_t OffsetOf(std::string_view text, size_t index) {
    size_t i = 0;
    while (index > 0 && i < text.size()) {
        Next(text, i);
        --index;
    }
    return i;
}

}  // namespace

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count)
        Next(text, i);
    return count;
}

size_t Utf16Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();)
        count += Next(text, i) > 0xFFFF ? 2 : 1;
    return count;
}

std::string Utf8Substring(std::string_view text, size_t start, size_t count) {
    size_t begin = OffsetOf(text, start);
    if (count == std::string_view::npos) return std::string(text.substr(begin));
    size_t end = begin + OffsetOf(text.substr(begin), count);
    return std::string(text.substr(begin, end - begin));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        out += Next(text, i);
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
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
    out.reserve(codePoints.size());
    for (char32_t c : codePoints)
        AppendUtf8(out, c);
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        char32_t c = Next(text, i);
        // A real U+FFFD in the text is three bytes; a replacement for a bad byte consumed one.
        if (c == kReplacement && i - at != 3) return false;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        char32_t c = Next(text, i);
        if (c == kReplacement && i - at != 3) {
            AppendUtf8(out, kReplacement);
        } else {
            out.append(text.substr(at, i - at));
        }
    }
    return out;
}

bool ContainsHangul(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t c = Next(text, i);
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3130 && c <= 0x318F)) return true;
    }
    return false;
}

}  // namespace engine
