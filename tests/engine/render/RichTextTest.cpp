// Rich-text colour tags.
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct RichCase {
    const char* input;
    std::vector<RichTextSpan> expected;
};

const Color kLime{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kBlueHalf = Color::FromRgba8(0, 0, 255, 128);

class RichTextParseTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParseTest, SplitsIntoColouredSpans) {
    const RichCase& c = GetParam();
    SCOPED_TRACE(c.input);
    EXPECT_EQ(RichText::Parse(c.input), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParseTest,
    ::testing::ValuesIn(std::vector<RichCase>{
        {"plain", {{"plain", std::nullopt}}},
        {"", {}},
        {"a <color=lime>b</color> c", {{"a ", std::nullopt}, {"b", kLime}, {" c", std::nullopt}}},
        {"<color=#ff0000>red</color>", {{"red", kRed}}},
        {"<color=\"#0000ff80\">x</color>", {{"x", kBlueHalf}}},
        {"<color=#f00>short</color>", {{"short", kRed}}},
        // Nested colours: the inner one closes first.
        {"<color=red>r<color=lime>g</color>r</color>", {{"r", kRed}, {"g", kLime}, {"r", kRed}}},
        // Unclosed colour runs to the end.
        {"<color=lime>open", {{"open", kLime}}},
        // Unknown names, malformed tags and unmatched closers stay as text.
        {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", std::nullopt}}},
        {"a </color> b", {{"a </color> b", std::nullopt}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", std::nullopt}}},
        {"<color=lime", {{"<color=lime", std::nullopt}}},
        // Style tags the faces cannot show are dropped, their text kept.
        {"<b>bold</b> <i>it</i> <size=30>big</size>", {{"bold it big", std::nullopt}}},
        // Hangul passes through untouched.
        {"<color=lime>골드</color> 100", {{"골드", kLime}, {" 100", std::nullopt}}},
    }));

TEST(RichTextTest, StripLeavesOnlyTheText) {
    EXPECT_EQ(RichText::Strip("<color=lime>+{0}</color> gold <b>now</b>"), "+{0} gold now");
}

}  // namespace
}  // namespace engine
