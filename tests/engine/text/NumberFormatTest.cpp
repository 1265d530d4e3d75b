// Number texts: the rounding rule, every pattern the game uses, composite formats, parsing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace {

// Each value under one pattern; the double is taken to 15 digits, then rounded half away from zero.
struct PatternRow {
    const char* pattern;             // a custom pattern, a standard format or a composite "{0:...}"
    std::vector<const char*> texts;  // for kValues, in order
};

// The values aim at rounding edges: 0.5, 0.125 and -1.5 are exact ties, 2.675 is stored slightly
// below its tie and needs the 15-digit step to round up, and 999999.995 carries into a seventh
// whole digit. 1234567.891 exercises grouping, and -7 a negative with no fraction.
const std::vector<double> kValues{0.5, 0.125, 2.675, -1.5, 1234567.891, 999999.995, -7};

std::string Apply(const char* pattern, double value) {
    std::string p = pattern;
    // A brace marks a composite format, which needs the argument-taking function; other texts go
    // to the number formatter as they are.
    if (p.find('{') != std::string::npos) return engine::Format(p, value);
    return engine::FormatNumber(value, p);
}

class NumberPatterns : public ::testing::TestWithParam<PatternRow> {};

TEST_P(NumberPatterns, EachValue) {
    const PatternRow& row = GetParam();
    // This must stop the test, since the loop indexes the row's texts by the position in kValues.
    ASSERT_EQ(row.texts.size(), kValues.size());
    for (size_t i = 0; i < kValues.size(); ++i) {
        SCOPED_TRACE(std::string(row.pattern) + " of " + std::to_string(kValues[i]));
        EXPECT_EQ(Apply(row.pattern, kValues[i]), row.texts[i]);
    }
}

// Each row lists its texts in the order of kValues, so a new value there needs a new text in every
// row. Under "#" 0.125 rounds to 0 and gives an empty text, while "+#;-#;0" sends that rounded
// zero to its third section. The lambda names cases by index because patterns hold characters that
// test names can't.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberPatterns,
    ::testing::ValuesIn(std::vector<PatternRow>{
        {"0.00", {"0.50", "0.13", "2.68", "-1.50", "1234567.89", "1000000.00", "-7.00"}},
        {"0.0", {"0.5", "0.1", "2.7", "-1.5", "1234567.9", "1000000.0", "-7.0"}},
        {"0.##", {"0.5", "0.13", "2.68", "-1.5", "1234567.89", "1000000", "-7"}},
        {"#", {"1", "", "3", "-2", "1234568", "1000000", "-7"}},
        {"##", {"1", "", "3", "-2", "1234568", "1000000", "-7"}},
        {"+#;-#;0", {"+1", "0", "+3", "-2", "+1234568", "+1000000", "-7"}},
        {"{0:0.#}", {"0.5", "0.1", "2.7", "-1.5", "1234567.9", "1000000", "-7"}},
        {"{0:#,##0.##}", {"0.5", "0.13", "2.68", "-1.5", "1,234,567.89", "1,000,000", "-7"}},
        {"{0:N0}", {"1", "0", "3", "-2", "1,234,568", "1,000,000", "-7"}},
        {"{0:F1}", {"0.5", "0.1", "2.7", "-1.5", "1234567.9", "1000000.0", "-7.0"}},
        {"{0:F2}", {"0.50", "0.13", "2.68", "-1.50", "1234567.89", "1000000.00", "-7.00"}},
        {"{0}", {"0.5", "0.125", "2.675", "-1.5", "1234567.891", "999999.995", "-7"}},
        {"N", {"0.50", "0.13", "2.68", "-1.50", "1,234,567.89", "1,000,000.00", "-7.00"}},
    }),
    [](const ::testing::TestParamInfo<PatternRow>& info) { return "row" + std::to_string(info.index); });

TEST(NumberFormat, WholeNumbersWithD2KeepTheMinusBeforeThePadding) {
    // The precision counts digits and not the sign, so -7 is padded to "07" and then gets its
    // minus. It is a minimum: 123 stays whole below.
    EXPECT_EQ(engine::Format("{0:D2}", -7), "-07");
    EXPECT_EQ(engine::Format("{0:D2}", 5), "05");
    EXPECT_EQ(engine::Format("{0:D2}", 0), "00");
    EXPECT_EQ(engine::Format("{0:D2}", 123), "123");
    EXPECT_EQ(engine::Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 5), "01:02:05");
    // The magnitude 9223372036854775808 doesn't fit in an int64_t, so negating the value as a
    // signed number would overflow.
    EXPECT_EQ(engine::FormatNumber(int64_t{INT64_MIN}, "D"), "-9223372036854775808");
    // This is above the int64_t range and beyond the exact digits of a double, so it must be
    // formatted as an unsigned whole number.
    EXPECT_EQ(engine::FormatNumber(std::numeric_limits<uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
    // Whole numbers keep all their digits under custom patterns.
    EXPECT_EQ(engine::FormatNumber(int64_t{1234567890123456789}, "0.00"), "1234567890123456789.00");
    // "D" takes whole numbers only; a fraction throws instead of being rounded.
    EXPECT_THROW(engine::Format("{0:D2}", 1.5), engine::FormatError);
}

TEST(NumberFormat, FloatsCarrySevenDigitsDoublesFifteen) {
    // 2.675f is 2.67499995...; to 7 digits it is 2.675000, which rounds up.
    EXPECT_EQ(engine::FormatNumber(2.675f, "0.00"), "2.68");
    EXPECT_EQ(engine::Format("{0}", 4.5f), "4.5");
    EXPECT_EQ(engine::Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(engine::Format("{0}", 1.0f / 3.0f), "0.3333333");
    // The sum is 0.30000000000000004 in binary; cut to 15 digits it is 0.3. "R" below keeps the
    // digits needed to read back the same double.
    EXPECT_EQ(engine::Format("{0}", 0.1 + 0.2), "0.3");
    EXPECT_EQ(engine::Format("{0}", 2.99), "2.99");
    EXPECT_EQ(engine::Format("{0:0.#}", 2.99), "3");
    // Plain notation ends where the whole part needs more than 15 digits, and on the small side
    // between 0.0001 and 0.00001. The exponent has a sign and at least two digits.
    EXPECT_EQ(engine::Format("{0}", 1e15), "1E+15");
    EXPECT_EQ(engine::Format("{0}", 123456789012345678.0), "1.23456789012346E+17");
    EXPECT_EQ(engine::Format("{0}", 0.0001), "0.0001");
    EXPECT_EQ(engine::Format("{0}", 0.00001), "1E-05");
    EXPECT_EQ(engine::FormatNumber(0.1 + 0.2, "R"), "0.30000000000000004");
    EXPECT_EQ(engine::FormatNumber(std::nan(""), "0.00"), "NaN");
    EXPECT_EQ(engine::FormatNumber(-HUGE_VAL), "-Infinity");
}

TEST(NumberFormat, ZeroAfterRoundingHasNoMinus) {
    // The sign is settled after rounding: -0.001 becomes 0.00 at two decimals, so its minus must
    // go.
    EXPECT_EQ(engine::FormatNumber(-0.001, "0.00"), "0.00");
    EXPECT_EQ(engine::FormatNumber(-0.0, "0.0"), "0.0");
    EXPECT_EQ(engine::FormatNumber(-0.004, "F2"), "0.00");
    EXPECT_EQ(engine::FormatNumber(0.0, "#"), "");
    EXPECT_EQ(engine::FormatNumber(0.0, "+#;-#;0"), "0");
}

TEST(NumberFormat, OtherPatternFeatures) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // A percent sign multiplies by 100, so 0.256 becomes 25.6 and then 26. A comma after the last
    // digit place divides by 1000: 1234567 becomes 1234.567, then 1,235. In "0;(0)" the second
    // section replaces the minus with its own brackets, while an empty second section falls back
    // to the first and keeps the minus.
    for (const Case& c : std::vector<Case>{
             {0.256, "0%", "26%"},
             {0.5, "P0", "50 %"},
             {1234567, "#,##0,", "1,235"},
             {1234567, "0,,", "1"},
             {42, "'#'0", "#42"},
             {42, "\\#0", "#42"},
             {12345.678, "0.00E+00", "1.23E+04"},
             {0.00012, "0.0e0", "1.2e-4"},
             {-5, "0;(0)", "(5)"},
             {-5, "0;;zero", "-5"},
             {0, "0;;zero", "zero"},
             {255, "X", "FF"},
             {1.5, "E2", "1.50E+000"},
             {3.14159, "G3", "3.14"},
             {7, "00000", "00007"},
             {1234.5, "#,#", "1,235"},
         }) {
        SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.value));
        // Hexadecimal needs a whole number, but the table stores doubles, so this row is cast
        // first.
        if (std::string(c.pattern) == "X") {
            EXPECT_EQ(engine::FormatNumber(static_cast<int32_t>(c.value), c.pattern), c.text);
        } else {
            EXPECT_EQ(engine::FormatNumber(c.value, c.pattern), c.text);
        }
    }
    EXPECT_EQ(engine::FormatNumber(int32_t{-1}, "X"), "FFFFFFFF");
    // The case of the letter sets the case of the digits, and the width 4 is a minimum that
    // doesn't cut the eight digits of a 32-bit -1.
    EXPECT_EQ(engine::FormatNumber(int32_t{-1}, "x4"), "ffffffff");
    EXPECT_THROW(engine::FormatNumber(1.0, "Q"), engine::FormatError);
}

TEST(CompositeFormat, ItemsEscapesAndAlignment) {
    EXPECT_EQ(engine::Format("{0} {1}. {2}", "a", 2, 3.5), "a 2. 3.5");
    EXPECT_EQ(engine::Format("x{0}", 10), "x10");
    EXPECT_EQ(engine::Format("{0}.{1}.{2}", 1, 0, 3), "1.0.3");
    EXPECT_EQ(engine::Format("{1}{0}", "a", "b"), "ba");
    // The outer doubled braces become literal ones and the inner pair is the item.
    EXPECT_EQ(engine::Format("{{{0}}}", 5), "{5}");
    // A positive width aligns right and a negative one left. The next check shows that width
    // counts characters, not bytes: three bytes make one character, so two blanks are added.
    EXPECT_EQ(engine::Format("[{0,4}|{1,-4}]", 7, "ab"), "[   7|ab  ]");
    EXPECT_EQ(engine::Format("[{0,3}]", "\xEA\xB0\x80"), "[  \xEA\xB0\x80]");  // one Korean character
    EXPECT_EQ(engine::Format("{0} {1}", true, 'c'), "True c");
    EXPECT_EQ(engine::Format("{0:0.00}", "text ignores formats"), "text ignores formats");
}

TEST(CompositeFormat, BracesStayLiteralWithoutArguments) {
    // With no arguments the text isn't parsed at all, so even the doubled braces stay doubled.
    EXPECT_EQ(engine::Format("{0} of {1} {{ }"), "{0} of {1} {{ }");
    EXPECT_EQ(engine::Format("[Table] {\"a\":1}"), "[Table] {\"a\":1}");
}

TEST(CompositeFormat, BadFormatsThrowFormatError) {
    // One argument is passed, so "{1}" fails for its index; the others fail for their syntax.
    for (const char* format : {"{1}", "{0", "{0:0.0", "}", "{x}", "{0,}", "{0:{}", "a { b"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(engine::Format(format, 1), engine::FormatError);
    }
}

TEST(ParseDouble, InvariantCulture) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Commas are skipped without checking group sizes, so "1,5" reads as 15, but one before the
    // first digit is refused. Too large a number becomes infinity and too small a one 0, while
    // malformed text gives no value.
    for (const Case& c : std::vector<Case>{{"1.5", 1.5},
                                           {" -2 ", -2.0},
                                           {"+3", 3.0},
                                           {"1,234.5", 1234.5},
                                           {".5", 0.5},
                                           {"5.", 5.0},
                                           {"1e3", 1000.0},
                                           {"2.5E-1", 0.25},
                                           {"1e400", HUGE_VAL},
                                           {"1e-400", 0.0},
                                           {"Infinity", HUGE_VAL},
                                           {"", std::nullopt},
                                           {"abc", std::nullopt},
                                           {"1.2.3", std::nullopt},
                                           {"1,5", 15.0},
                                           {",5", std::nullopt},
                                           {"1e", std::nullopt},
                                           {"0x10", std::nullopt},
                                           {"1 2", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseDouble(c.text), c.value);
    }
    EXPECT_EQ(engine::ParseDoubleOrZero("nope"), 0.0);
    // NaN doesn't equal itself, so it can't stand in the table compared with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*engine::ParseDouble("NaN")));
}

}  // namespace
