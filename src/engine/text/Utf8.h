// UTF-8 text helpers: lengths and substrings in characters (code points), decoding and encoding,
// validation, and the Hangul test. Invalid bytes never throw: each counts as one character and
// decodes to U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Characters (code points) in the text.
size_t Utf8Length(std::string_view text);
// Length in UTF-16 units: characters beyond U+FFFF count twice (text-box limits count this way).
size_t Utf16Length(std::string_view text);
// Up to `count` characters from character `start`; a start past the end gives "".
std::string Utf8Substring(std::string_view text, size_t start, size_t count = std::string_view::npos);

// The code points of the text; invalid or overlong sequences and surrogates give U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// The character at byte `at` (which must be inside the text), moving `at` past it: the one decoder
// every UTF-8 walk uses. A malformed sequence gives U+FFFD and moves one byte.
char32_t NextUtf8(std::string_view text, size_t& at);
// Bytes of the well-formed character at `at` (1 to 4), or 0 for a malformed sequence or the end.
size_t Utf8CharLength(std::string_view text, size_t at);
// One code point appended as UTF-8 (invalid ones as U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

bool IsValidUtf8(std::string_view text);
// The text with every invalid sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);

// True when some character is a Hangul syllable (U+AC00-U+D7AF) or compatibility jamo (U+3130-U+318F).
bool ContainsHangul(std::string_view text);

}  // namespace engine
