// Text helpers: labels, the single-precision percent, null-safe tests, brace counting, slashes.
#include "foundation/StringEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/testing/Harness.h"
#include "support/LangTexts.h"

namespace {

// Pins the exact results of the static StringEx helpers, including odd inputs such as null
// pointers, NaN, negative numbers and unbalanced braces. The tests are independent of one another
// and mostly call pure functions with literals. The exception is the language test, which starts a
// harness and installs text lookups in nested scopes, because ToLang and ToLangForm read a lookup
// shared by all callers.
TEST(StringExTest, NumberLabels) {
    EXPECT_EQ(StringEx::ToLv(3), "Lv.3");
    EXPECT_EQ(StringEx::ToX(10), "x10");
    EXPECT_EQ(StringEx::ToPlus(-2), "+-2");
    EXPECT_EQ(StringEx::ToMinus(-2), "--2");
    EXPECT_EQ(StringEx::ToPlus(1234567), "+1234567");
    EXPECT_EQ(StringEx::Sign(-7), -1);
    EXPECT_EQ(StringEx::Sign(0), 0);
    EXPECT_EQ(StringEx::Sign(2.5f), 1.0f);
    EXPECT_EQ(StringEx::Sign(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// The product is rounded up, so 0.001f gives 0.1 and shows as 1%. Values above 1 stop at 100%, but
// negative ones are not raised to 0. For -0.001f, rounding -0.1 up gives negative zero, which must
// print without its sign.
TEST(StringExTest, ToPercentRoundsTheSinglePrecisionProductUp) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {0.5f, "50%"},   {0.001f, "1%"}, {0.999f, "100%"},
        {1.5f, "100%"},  {1.0f, "100%"}, {0.3f, "31%"},  // 0.3f * 100 lies just above 30
        {-0.2f, "-20%"}, {0.0f, "0%"},   {-0.001f, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(StringEx::ToPercent(c.value), c.expected);
    }
    EXPECT_EQ(StringEx::ToPercent(std::numeric_limits<float>::quiet_NaN()), "0%");
}

TEST(StringExTest, NullAndEmptyTexts) {
    // A typed variable selects the const char* overloads; a bare nullptr has a type of its own.
    const char* none = nullptr;
    EXPECT_FALSE(StringEx::IsOk(none));
    EXPECT_FALSE(StringEx::IsOk(""));
    EXPECT_TRUE(StringEx::IsOk("a"));
    EXPECT_TRUE(StringEx::IsEmpty(none));
    EXPECT_TRUE(StringEx::IsEmpty(std::string()));
    // Null and empty text both fail IsOk, yet IsEqual keeps them apart.
    EXPECT_FALSE(StringEx::IsEqual(none, ""));
    EXPECT_TRUE(StringEx::IsEqual(none, none));
    EXPECT_TRUE(StringEx::IsEqual(std::string("ab"), "ab"));
    EXPECT_FALSE(StringEx::IsEqual("ab", "AB"));
    EXPECT_TRUE(StringEx::NotEqual(none, ""));
    EXPECT_EQ(StringEx::GetSafe(none), "");
    EXPECT_EQ(StringEx::GetSafe(""), "");
    // The default replaces an empty text as well as a null one.
    EXPECT_EQ(StringEx::GetSafe("", "d"), "d");
    EXPECT_EQ(StringEx::GetSafe(none, "d"), "d");
    EXPECT_EQ(StringEx::GetSafe("s", "d"), "s");
    std::shared_ptr<int> empty;
    EXPECT_EQ(StringEx::ToSafeStr(empty), "NULL");
    EXPECT_EQ(StringEx::ToSafeStr(std::make_shared<int>(4)), "4");
    EXPECT_EQ(StringEx::ToSafeStr(true), "True");
}

TEST(StringExTest, GetParamCountCountsShortestBraceRuns) {
    EXPECT_EQ(StringEx::GetParamCount("{0} of {1}"), 2);
    EXPECT_EQ(StringEx::GetParamCount("open { only"), 0);
    // The run opens at the first brace and closes at the nearest closing one, "{a{b}", so the
    // leftover "c}" has no opening brace and adds nothing.
    EXPECT_EQ(StringEx::GetParamCount("{a{b}c}"), 1);
    EXPECT_EQ(StringEx::GetParamCount("{}"), 1);
    // A run may not span a line break, so only "{x}" counts.
    EXPECT_EQ(StringEx::GetParamCount("{line\nbreak} {x}"), 1);
}

TEST(StringExTest, Slashes) {
    EXPECT_EQ(StringEx::AddSlash("a/b/"), "a/b/");
    EXPECT_EQ(StringEx::AddSlash("a/b"), "a/b/");
    EXPECT_EQ(StringEx::RemoveSlash("a/b/"), "a/b");
    EXPECT_EQ(StringEx::RemoveSlash("a/b"), "a/b");
    EXPECT_EQ(StringEx::AddSlash(""), "/");
    EXPECT_EQ(StringEx::RemoveSlash(""), "");
}

TEST(StringExTest, LanguageLookupsFallBackToTheIdUntilInstalled) {
    engine::testing::Harness harness;  // a run of its own: no lookup installed yet
    EXPECT_EQ(StringEx::ToLang("pop_title"), "pop_title");
    {
        // The lookup lasts until the closing brace; the last expectation of the test relies on its
        // removal.
        gametest::ScopedLangTexts<> texts([](std::string_view id) { return "<" + std::string(id) + ">"; });
        EXPECT_EQ(StringEx::ToLang("pop_title"), "<pop_title>");
        EXPECT_EQ(StringEx::ToLangSys("sys"), "sys");
    }
    {
        // Ignores the id and returns a template, in which D2 pads 5 to "05".
        gametest::ScopedLangTexts<> texts([](std::string_view) { return std::string("{0} gold, {1:D2} keys"); });
        EXPECT_EQ(StringEx::ToLangForm("reward", 30, 5), "30 gold, 05 keys");
    }
    EXPECT_EQ(StringEx::ToLang("pop_title"), "pop_title");
}

}  // namespace
