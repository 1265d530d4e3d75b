// Utf8Reader: walks UTF-8 text code point by code point for text layout. A malformed byte reads as
// U+FFFD and the walk moves on one byte, so bad text never stops a label from drawing.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Utf8Reader {
public:
    explicit Utf8Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Byte offset of the next code point.
    size_t Position() const { return pos_; }
    // The next code point; U+FFFD for a malformed sequence.
    char32_t Next();

    // The code point as UTF-8, appended (one that is no character as U+FFFD).
    static void Append(std::string& out, char32_t codePoint);
    // Number of code points.
    static size_t Count(std::string_view text);

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace engine
