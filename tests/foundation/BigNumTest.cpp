// BigNum: the printed forms, unit letters, arithmetic with its single-precision scale factors,
// signed comparison, equality, rounding helpers, parsing and the conversions.
#include "foundation/BigNum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks a number type that stores a mantissa v and a unit u, worth v * 1000^u, with the unit
// printed as letters. Many tests run a table of cases and name the failing one through
// SCOPED_TRACE. Construction and arithmetic bring results to a normal form, so 1000 and 1 at unit
// 1 are the same number, and the printing, comparison, parsing and JSON tests build on that. Some
// expectations pin down precision effects and tolerances, so they are deliberately not the exact
// mathematical values.
struct TextCase {
    double value;
    std::string text;
};

TEST(BigNumTest, PrintsShortMantissaWithUnitLetters) {
    const std::vector<TextCase> cases = {
        {0, "0"},
        {7, "7"},
        {12.5, "12.5"},
        {999, "999"},
        {1000, "1.00a"},
        {1234, "1.23a"},
        {1500, "1.50a"},
        {1234567, "1.23b"},
        {2.5e9, "2.50c"},
        {-1500, "-1.50a"},
        {0.5, "0.5"},
        {0.001, "0"},
        // A mantissa that rounds up to 1000 in the pattern moves to the next unit.
        {999999, "1.00b"},
        {999.999, "1.00a"},
        {-999999, "-1.00b"},
        {999994, "999.99a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(BigNum(c.value).ToString(), c.text);
    }
    // With "#" the trailing zeros vanish, unlike the two fixed decimals of the default form above
    // unit 0.
    EXPECT_EQ(BigNum(1000).ToString("0.##"), "1a");
    EXPECT_EQ(BigNum(1500).ToString("0.##"), "1.5a");
    // The second argument leaves out the unit letters, so the text alone no longer tells 1.5 from
    // 1500.
    EXPECT_EQ(BigNum(1500).ToString("0.00", false), "1.50");
    EXPECT_EQ(BigNum(1234567).GetValueStr(), "1.2");
    EXPECT_EQ(BigNum(1234567).GetUnitStr(), "b");
    EXPECT_EQ(BigNum(1, 27u).ToString(), "1.00aa");
}

// There is no letter for zero: after z (26) comes aa = 1 * 26 + 1 = 27, and zz = 26 * 26 + 26 =
// 702 is followed by aaa.
TEST(BigNumTest, UnitLettersAreBijectiveBase26) {
    const std::vector<std::pair<uint32_t, std::string>> cases = {
        {0, ""}, {1, "a"}, {26, "z"}, {27, "aa"}, {52, "az"}, {53, "ba"}, {702, "zz"}, {703, "aaa"},
    };
    for (const auto& [unit, letters] : cases) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(BigNum::GetUnitStr(unit), letters);
        EXPECT_EQ(BigNum::ParseUnit(letters), unit);
    }
    // 1 * 676 + 2 * 26 + 3 = 731.
    EXPECT_EQ(BigNum::ParseUnit("abc"), 731u);
    // Nested use of the letters while another text is built cannot mix them up.
    EXPECT_EQ(BigNum::GetUnitStr(703) + BigNum::GetUnitStr(2), "aaab");
}

TEST(BigNumTest, ArithmeticNormalisesResults) {
    // The 500 is scaled by the single-precision 0.001: a mantissa a little above 2.
    const BigNum sum = BigNum(1500) + BigNum(500);
    EXPECT_EQ(sum.ToString(), "2.00a");
    EXPECT_EQ(sum.u(), 1u);
    // The single-precision 0.001 is about 0.0010000000475, so 500 adds roughly 0.5000000237 to
    // 1.5. Scaling in double precision would make this strict check fail.
    EXPECT_GT(sum.v(), 2.0);
    EXPECT_NEAR(sum.v(), 2.0, 1e-7);

    const BigNum none = BigNum(2000) - BigNum(2000);
    // A zero result drops its unit, so it prints as "0" without a letter.
    EXPECT_EQ(none.u(), 0u);
    EXPECT_EQ(none.ToString(), "0");

    // Units add in a product and subtract in a quotient: 3a * 2b = 6c, and 5b / 2a = 2.5a.
    EXPECT_EQ((BigNum(3000) * BigNum(2000000)).ToString(), "6.00c");
    EXPECT_EQ((BigNum(5000000) / BigNum(2000)).ToString(), "2.50a");
    // 1a / 1b would need unit -1. Units stop at 0, so the mantissa takes the factor and becomes
    // 0.001.
    const BigNum small = BigNum(1000) / BigNum(1000000);
    EXPECT_EQ(small.u(), 0u);
    EXPECT_NEAR(small.v(), 0.001, 1e-9);
    EXPECT_EQ(small.ToString(), "0");

    // A mantissa within 1e-5 of zero is kept as it is at unit 0.
    const BigNum tiny = BigNum(1.000001, 1u) - BigNum(1, 1u);
    EXPECT_EQ(tiny.u(), 0u);
    EXPECT_NEAR(tiny.v(), 0.000001, 1e-9);
}

// Infinity divided by 1000 is still infinity, so a loop that shrinks the mantissa below 1000 would
// never end unless it checks for this.
TEST(BigNumTest, ZeroDivisorNeitherHangsNorThrows) {
    const BigNum inf = BigNum(5) / BigNum(0);
    EXPECT_TRUE(std::isinf(inf.v()));
    EXPECT_EQ(inf.u(), 0u);
    const BigNum nan = BigNum(0) / BigNum(0);
    EXPECT_TRUE(std::isnan(nan.v()));
}

// Both flags false means that neither side is larger.
struct CompareCase {
    BigNum left;
    BigNum right;
    bool greater;
    bool less;
};

// For negative numbers the unit works the other way round: -5 at unit 2 is below -3 because its
// size is greater. Within one unit the mantissa decides, as with 2 against 1.999.
TEST(BigNumTest, ComparesBySignThenUnitThenMantissa) {
    const std::vector<CompareCase> cases = {
        {BigNum(1000), BigNum(999), true, false},
        {BigNum(-5, 2u), BigNum(3), false, true},   // a negative amount is below every positive one
        {BigNum(-5, 2u), BigNum(-3), false, true},  // -5 000 000 < -3
        {BigNum(-3), BigNum(-5, 2u), true, false},
        {BigNum(-1), BigNum(0), false, true},
        {BigNum(0), BigNum(0), false, false},
        {BigNum(2, 1u), BigNum(1999), true, false},
        {BigNum(-2, 1u), BigNum(-1999), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left.ToString() + " vs " + c.right.ToString());
        EXPECT_EQ(c.left > c.right, c.greater);
        EXPECT_EQ(c.left < c.right, c.less);
        // Derived from the strict result and Equals, so the inclusive operators must agree with
        // the tolerant equality.
        EXPECT_EQ(c.left >= c.right, c.greater || c.left.Equals(c.right));
        EXPECT_EQ(c.left <= c.right, c.less || c.left.Equals(c.right));
    }
}

TEST(BigNumTest, EqualityToleratesTinyMantissaDifferences) {
    // The mantissas differ by 0.000004 here and by 0.00002 in the next check, so the tolerance
    // lies between the two.
    EXPECT_TRUE(BigNum(1.000001, 3u).Equals(BigNum(1.000005, 3u)));
    EXPECT_FALSE(BigNum(1.00001, 3u).Equals(BigNum(1.00003, 3u)));
    EXPECT_TRUE(BigNum(1, 1u).Equals(BigNum(1000)));
    // 1000 normalises to 1 at unit 1, and equal numbers must hash alike to work as keys in a
    // hashed container.
    EXPECT_EQ(BigNum(1, 1u).GetHashCode(), BigNum(1000).GetHashCode());
    EXPECT_FALSE(BigNum(1, 1u).Equals(BigNum(1, 2u)));
    EXPECT_FALSE(BigNum(1).Equals(std::string("1")));
    EXPECT_TRUE(BigNumEx::Approximately(BigNum(2, 1u), BigNum(2000)));
}

TEST(BigNumTest, RoundingHelpersOnlyTouchUnitZero) {
    // Cuts towards zero, so -2.5 gives -2, but a value within a tiny distance of the next whole
    // number counts as that number: 2.999999 gives 3.
    const std::vector<std::pair<double, double>> cut = {{2.999999, 3}, {2.5, 2}, {-2.5, -2}};
    for (const auto& [value, expected] : cut) {
        SCOPED_TRACE(value);
        EXPECT_EQ(BigNum::CutDecimalPoint(BigNum(value)).v(), expected);
    }
    EXPECT_EQ(BigNum::CutDecimalPoint(BigNum(1.5, 1u)).ToDouble(), 1500.0);

    // Halves go to the even neighbour: 2.5 falls to 2 while 3.5 rises to 4. Unlike
    // CutDecimalPoint, this helper changes the object itself.
    const std::vector<std::pair<double, double>> round = {{2.5, 2}, {3.5, 4}, {2.6, 3}, {-2.5, -2}};
    for (const auto& [value, expected] : round) {
        SCOPED_TRACE(value);
        BigNum n(value);
        n.CutDecimalRound();
        EXPECT_EQ(n.v(), expected);
    }
    BigNum atUnit(1.5, 1u);
    atUnit.CutDecimalRound();
    EXPECT_EQ(atUnit.v(), 1.5);
}

TEST(BigNumTest, ParsesMantissaAndUnitTexts) {
    EXPECT_TRUE(BigNum::FromString("").Equals(BigNum::zero));
    EXPECT_TRUE(BigNum::FromString("1.5a").Equals(BigNum(1500)));
    EXPECT_TRUE(BigNum::FromString("12").Equals(BigNum(12)));
    // Without digits the mantissa is 0, so the unit 731 that the letters stand for is lost.
    const BigNum letters = BigNum::FromString("abc");
    EXPECT_EQ(letters.v(), 0.0);
    EXPECT_EQ(letters.u(), 0u);  // mantissa 0 normalises to unit 0
    EXPECT_TRUE(BigNum::FromString("2.5", "b").Equals(BigNum(2500000)));
    // Text that is no number gives 0 instead of an exception.
    EXPECT_EQ(BigNum::ParseValue("not a number"), 0.0);
    EXPECT_TRUE(BigNum(2, "a").Equals(BigNum(2000)));
    // A very long unit text wraps around instead of reaching undefined behaviour.
    (void)BigNum::ParseUnit("zzzzzzzzzzzzzzzzzzzz");
}

TEST(BigNumTest, JsonFormHoldsNormalisedPair) {
    EXPECT_EQ(BigNum(1500).ToJson(), R"({"v":1.5,"u":1})");
    // 2500 at unit 1 is out of normal form and is read as 2.5 at unit 2.
    const BigNum read = BigNum::FromJson(R"({"v":2500,"u":1})");
    EXPECT_EQ(read.u(), 2u);
    EXPECT_EQ(read.v(), 2.5);
    // An array, a mantissa of the wrong type and a cut-off text all give zero instead of an error.
    EXPECT_TRUE(BigNum::FromJson("[1, 2]").Equals(BigNum::zero));
    EXPECT_TRUE(BigNum::FromJson(R"({"v":"x","u":1})").Equals(BigNum::zero));
    EXPECT_TRUE(BigNum::FromJson("{").Equals(BigNum::zero));
}

TEST(BigNumTest, SinglePrecisionPowerOverflowsFromUnit13) {
    const BigNum huge(1, 13u);
    EXPECT_TRUE(std::isinf(static_cast<double>(huge)));
    EXPECT_TRUE(std::isinf(static_cast<float>(huge)));
    EXPECT_DOUBLE_EQ(huge.ToDouble(), 1e39);
    EXPECT_DOUBLE_EQ(static_cast<double>(BigNum(1.5, 2u)), 1.5e6);
    EXPECT_FLOAT_EQ(static_cast<float>(BigNum(1.5, 2u)), 1.5e6f);
}

}  // namespace
