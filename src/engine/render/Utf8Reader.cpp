// UTF-8 decoding for text layout.
#include "engine/render/Utf8Reader.h"

namespace engine {

char32_t Utf8Reader::Next() {
    if (AtEnd()) return 0;
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text_[at]); };
    const unsigned char lead = byte(pos_);
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos_;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2;
        value = lead & 0x1f;
        minimum = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        value = lead & 0x0f;
        minimum = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos_;
        return 0xfffd;
    }
    if (pos_ + length > text_.size()) {
        ++pos_;
        return 0xfffd;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos_ + i);
        if ((next & 0xc0) != 0x80) {
            ++pos_;
            return 0xfffd;
        }
        value = (value << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and values past the last plane are malformed.
    if (value < minimum || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
        ++pos_;
        return 0xfffd;
    }
    pos_ += length;
    return value;
}

void Utf8Reader::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

size_t Utf8Reader::Count(std::string_view text) {
    Utf8Reader reader(text);
    size_t count = 0;
    while (!reader.AtEnd()) {
        reader.Next();
        ++count;
    }
    return count;
}

}  // namespace engine
