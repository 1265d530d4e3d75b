// UTF-8 helpers and currency texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Currency.h"
#include "engine/text/Utf8.h"

namespace {

// Checks the UTF-8 helpers on well-formed and broken byte sequences, then currency texts per
// currency code. The two sample strings separate bytes, code points and UTF-16 units, which the
// length and substring tests rely on. Broken input is approached from two sides: whole strings are
// measured and repaired, and single sequences are stepped over one at a time. Both expect a
// malformed byte to count as one character.
const std::string kKorean = "\xED\x95\x9C\xEA\xB8\x80 ok";  // two Hangul syllables, a blank and "ok"
// The literal is split because a hex escape takes every hex digit that follows, and "b" is one.
// The string is 6 bytes, 3 code points and 4 UTF-16 units, as the middle character needs a
// surrogate pair.
const std::string kEmoji =
    "a\xF0\x9F\x98\x80"
    "b";  // a character beyond U+FFFF

TEST(Utf8, LengthsAndSubstrings) {
    EXPECT_EQ(engine::Utf8Length(kKorean), 5u);
    EXPECT_EQ(engine::Utf16Length(kKorean), 5u);
    EXPECT_EQ(engine::Utf8Length(kEmoji), 3u);
    EXPECT_EQ(engine::Utf16Length(kEmoji), 4u);
    // Start and count are in characters: index 1 begins at byte 3, after the first three-byte
    // syllable. A count past the end is cut, and a start past the end gives an empty text.
    EXPECT_EQ(engine::Utf8Substring(kKorean, 1, 1), "\xEA\xB8\x80");
    EXPECT_EQ(engine::Utf8Substring(kKorean, 3), "ok");
    EXPECT_EQ(engine::Utf8Substring(kKorean, 0, 100), kKorean);
    EXPECT_EQ(engine::Utf8Substring(kKorean, 9, 1), "");
    EXPECT_EQ(engine::Utf8Substring(kEmoji, 1, 1), "\xF0\x9F\x98\x80");
}

TEST(Utf8, BadBytesAreSingleReplacedCharacters) {
    struct Case {
        std::string text;
        size_t length;
    };
    for (const Case& c : std::vector<Case>{{"\xFF", 1},
                                           {"a\xC3", 2},             // cut short
                                           {"\xC0\xAF", 2},          // overlong '/'
                                           {"\xED\xA0\x80", 3},      // a surrogate
                                           {"\xF4\x90\x80\x80", 4},  // past U+10FFFF
                                           {"\xE2\x82", 2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(engine::IsValidUtf8(c.text));
        EXPECT_EQ(engine::Utf8Length(c.text), c.length);
        std::string clean = engine::SanitizeUtf8(c.text);
        EXPECT_TRUE(engine::IsValidUtf8(clean));
        // Each bad byte is replaced by one U+FFFD, so the character count stays the same though
        // the byte count grows: "a\xC3" goes from 2 bytes to 4 and remains 2 characters.
        EXPECT_EQ(engine::Utf8Length(clean), c.length);
    }
    EXPECT_TRUE(engine::IsValidUtf8(kKorean));
    EXPECT_TRUE(engine::IsValidUtf8("\xEF\xBF\xBD"));  // a real U+FFFD is valid
    EXPECT_EQ(engine::EncodeUtf8(engine::DecodeUtf8(kEmoji)), kEmoji);
    // A lone surrogate has no UTF-8 form, so the encoder writes U+FFFD.
    EXPECT_EQ(engine::EncodeUtf8(U"\xD800"), "\xEF\xBF\xBD");
}

// The edges of each range of RFC 3629: the JSON lexer's checks and every text walk stand on these.
TEST(Utf8, CharLengthAndNextFollowTheWellFormedRanges) {
    struct Case {
        std::string bytes;
        size_t length;  // 0: malformed
        char32_t codePoint;
    };
    // The valid rows are the first and last code points around each change of length and around
    // the surrogate gap. The overlong rows sit just beyond them: E0 A0 80 is 0x800, whereas E0 9F
    // BF would spell 0x7FF, which fits in two bytes.
    for (const Case& c : std::vector<Case>{{"A", 1, U'A'},
                                           {"\xC2\x80", 2, 0x80},
                                           {"\xDF\xBF", 2, 0x7FF},
                                           {"\xE0\xA0\x80", 3, 0x800},
                                           {"\xED\x9F\xBF", 3, 0xD7FF},
                                           {"\xEE\x80\x80", 3, 0xE000},
                                           {"\xEF\xBF\xBD", 3, 0xFFFD},  // a real U+FFFD
                                           {"\xF0\x90\x80\x80", 4, 0x10000},
                                           {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
                                           {"\x80", 0, 0xFFFD},              // a lone continuation
                                           {"\xC1\xBF", 0, 0xFFFD},          // overlong
                                           {"\xE0\x9F\xBF", 0, 0xFFFD},      // overlong
                                           {"\xED\xA0\x80", 0, 0xFFFD},      // a surrogate
                                           {"\xF4\x90\x80\x80", 0, 0xFFFD},  // past U+10FFFF
                                           {"\xF5\x80\x80\x80", 0, 0xFFFD},
                                           {"\xE2\x82", 0, 0xFFFD},  // cut short
                                           {"\xE2\x28\xA1", 0, 0xFFFD}}) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        // The leading "x" puts the sequence at index 1, so the functions must honour the given
        // position instead of starting at 0.
        const std::string text = "x" + c.bytes;
        EXPECT_EQ(engine::Utf8CharLength(text, 1), c.length);
        size_t at = 1;
        // The code point alone can't tell a real U+FFFD from a malformed sequence; the length 0
        // above does.
        EXPECT_EQ(engine::NextUtf8(text, at), c.codePoint);
        EXPECT_EQ(at, 1 + (c.length == 0 ? 1 : c.length)) << "a malformed sequence moves one byte";
    }
    // A position equal to the text's size is allowed and gives 0.
    EXPECT_EQ(engine::Utf8CharLength("ab", 2), 0u);
}

TEST(Utf8, ContainsHangul) {
    EXPECT_TRUE(engine::ContainsHangul(kKorean));
    EXPECT_TRUE(engine::ContainsHangul("x\xE3\x84\xB1"));  // a compatibility jamo
    EXPECT_FALSE(engine::ContainsHangul("plain"));
    EXPECT_FALSE(engine::ContainsHangul(""));
    EXPECT_FALSE(engine::ContainsHangul("\xE6\xBC\xA2"));  // a Chinese character
}

TEST(Currency, AmountsInTheirOwnStyle) {
    struct Case {
        double amount;
        const char* code;
        const char* text;
    };
    // Rounding goes half away from zero, so 1199.5 won with no decimals is 1,200. The discount row
    // mixes float and double, giving a result near 10 that must still print as $10.00. The code's
    // case doesn't matter, a minus stands before the symbol but vanishes when the amount rounds to
    // zero, and rupees group the last three digits, then pairs.
    for (const Case& c : std::vector<Case>{
             {10.0, "USD", "$10.00"},
             {8.0 / (1 - 20 * 0.01f), "USD", "$10.00"},
             {1234.5, "usd", "$1,234.50"},
             {-3.5, "USD", "-$3.50"},
             {-0.001, "USD", "$0.00"},
             {12000, "KRW",
              "\xE2\x82\xA9"
              "12,000"},
             {1199.5, "KRW",
              "\xE2\x82\xA9"
              "1,200"},
             {1234.5, "EUR", "1.234,50 \xE2\x82\xAC"},
             {1234567.891, "INR",
              "\xE2\x82\xB9"
              "12,34,567.89"},
             {2.675, "GBP",
              "\xC2\xA3"
              "2.68"},
         }) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.amount));
        std::optional<std::string> text = engine::FormatCurrency(c.amount, c.code);
        // An unknown code yields no text, so this must stop the test before the dereference below.
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, c.text);
    }
    EXPECT_FALSE(engine::FormatCurrency(10, "XXX"));
    EXPECT_FALSE(engine::FormatCurrency(10, ""));
    EXPECT_FALSE(engine::FormatCurrency(10, "US"));
}

}  // namespace
