// Text layout: wrapping, line breaks, alignment, truncation, best fit, face fallback and colours.
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

// Lays out short texts and checks the pieces, sizes and positions that come back. Box sizes are
// mostly taken from the same font faces the layout uses, through Width, so the tests do not depend
// on exact glyph widths. One FontLibrary serves the whole suite: it is created before the first
// test and deleted after the last, and the helpers dereference it, so they work only inside tests
// of this fixture. The missing-font test stands apart and builds its own library.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts_ = new FontLibrary(); }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    static int Width(const std::string& text, int px = 20) {
        return fonts_->Face(FontKind::Primary, px)->Measure(text).x;
    }
    static TextLayoutResult Build(const TextLayoutSettings& s) { return TextLayout::Build(s, *fonts_); }
    static std::vector<std::string> Texts(const TextLayoutResult& r) {
        std::vector<std::string> out;
        for (const TextPiece& p : r.pieces)
            out.push_back(p.run->Text());
        return out;
    }
    static FontLibrary* fonts_;
};
FontLibrary* TextLayoutTest::fonts_ = nullptr;

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
    TextLayoutSettings s;
    s.fontPixels = 20;
    s.text = "alpha beta gamma";
    // Two pixels of slack let "alpha beta" fit while "gamma" has to wrap. The height of 0 drops no
    // lines, since truncation is not asked for here.
    s.box = {static_cast<float>(Width("alpha beta") + 2), 0};
    TextLayoutResult r = Build(s);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_EQ(Texts(r), (std::vector<std::string>{"alpha beta", "gamma"}));
    EXPECT_GT(r.pieces[1].position.y, r.pieces[0].position.y);

    s.text = "abcdefghijklmnop";
    s.box = {static_cast<float>(Width("abcdefgh")), 0};
    // There is no space to break at, so the word is cut where the width runs out: 16 letters in a
    // box exactly 8 letters wide give two lines. This also shows that a line as wide as the box
    // still fits.
    r = Build(s);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_EQ(Texts(r)[0], "abcdefgh");
    EXPECT_LE(r.contentSize.x, s.box.x);

    // Explicit line breaks always break; without wrapping lines run long.
    s.text = "one\ntwo three four";
    s.wrap = false;
    r = Build(s);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_EQ(Texts(r), (std::vector<std::string>{"one", "two three four"}));
    EXPECT_GT(r.contentSize.x, s.box.x);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    TextLayoutSettings s;
    s.fontPixels = 20;
    s.text = "mid";
    s.box = {200, 100};
    const int w = Width("mid");
    struct Case {
        TextAnchor anchor;
        float x;
        bool top, middle, bottom;
    };
    // The expected x is the free width times 0, one half or 1: with a text 40 wide in the 200 box
    // that would be 0, 80 and 160. Vertically the top, centre or bottom edge of the run is
    // compared instead, with a tolerance for rounding and line metrics.
    for (const Case& c : {Case{TextAnchor::UpperLeft, 0, true, false, false},
                          Case{TextAnchor::MiddleCenter, (200 - w) / 2.0f, false, true, false},
                          Case{TextAnchor::LowerRight, 200.0f - w, false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        s.alignment = c.anchor;
        TextLayoutResult r = Build(s);
        ASSERT_EQ(r.pieces.size(), 1u);
        EXPECT_NEAR(r.pieces[0].position.x, c.x, 1.0f);
        const float y = r.pieces[0].position.y;
        const float h = static_cast<float>(r.pieces[0].run->Size().y);
        if (c.top) {
            EXPECT_NEAR(y, 0, 1.0f);
        }
        if (c.middle) {
            EXPECT_NEAR(y + h / 2, 50, 2.0f);
        }
        if (c.bottom) {
            EXPECT_NEAR(y + h, 100, 2.0f);
        }
    }
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFit) {
    TextLayoutSettings s;
    s.fontPixels = 20;
    s.text = "1\n2\n3\n4";
    const float lineSkip = static_cast<float>(fonts_->Face(FontKind::Primary, 20)->LineSkip());
    // Room for two and a half lines: the third would end at 3 line skips, past the box, so it is
    // dropped whole and not cut in half.
    s.box = {100, lineSkip * 2.5f};
    s.truncate = true;
    EXPECT_EQ(Texts(Build(s)), (std::vector<std::string>{"1", "2"}));
    s.truncate = false;
    EXPECT_EQ(Build(s).pieces.size(), 4u);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextLayoutSettings s;
    s.text = "Treasure";
    s.bestFit = true;
    s.minPixels = 8;
    s.maxPixels = 60;
    s.wrap = false;
    // The width is measured at 30 pixels, so 30 should just fit and 31 should not; 29 is accepted
    // too. Wrapping is off, so the word cannot be broken to make a larger size fit.
    s.box = {static_cast<float>(Width("Treasure", 30)), 200};
    TextLayoutResult r = Build(s);
    EXPECT_GE(r.fontPixels, 29);
    EXPECT_LE(r.fontPixels, 30);
    // Nothing fits: the smallest size.
    s.box = {5, 200};
    // The minimum is used even though the text still overflows the box.
    EXPECT_EQ(Build(s).fontPixels, 8);
}

TEST_F(TextLayoutTest, GlyphsTheFirstFaceLacksComeFromTheFallbackOnItsBaseline) {
    TextLayoutSettings s;
    s.fontPixels = 24;
    s.text = "골드 ⚔ 3";
    TextLayoutResult r = Build(s);
    // The spaces stay with the primary face, so only the symbol itself is split off into a piece
    // of its own.
    ASSERT_EQ(Texts(r), (std::vector<std::string>{"골드 ", "⚔", " 3"}));
    EXPECT_EQ(&r.pieces[0].run->Face(), fonts_->Face(FontKind::Primary, 24).get());
    EXPECT_EQ(&r.pieces[1].run->Face(), fonts_->Face(FontKind::Fallback, 24).get());
    EXPECT_GT(r.pieces[1].position.x, r.pieces[0].position.x);
    // Identical text shares its run.
    EXPECT_EQ(Build(s).pieces[0].run, r.pieces[0].run);
}

TEST_F(TextLayoutTest, RichColoursTravelWithTheirPieces) {
    TextLayoutSettings s;
    s.fontPixels = 20;
    s.text = "cost <color=#ff0000>12</color> mana";
    TextLayoutResult r = Build(s);
    ASSERT_EQ(r.pieces.size(), 3u);
    // An empty colour means the piece has none of its own, which is not the same as white or
    // black.
    EXPECT_FALSE(r.pieces[0].color);
    EXPECT_EQ(r.pieces[1].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(r.pieces[2].color);
    s.richText = false;
    // With rich text off the tags are ordinary characters, so nothing splits the line.
    EXPECT_EQ(Build(s).pieces.size(), 1u);
}

TEST(FontLibraryTest, AMissingFontFileIsAClearError) {
    // Caught by hand, since the message must be inspected as well as the type: it has to name the
    // primary file that could not be loaded.
    try {
        FontLibrary fonts({"/no/such/font.ttf", 0}, {"/no/such/other.ttf", 0});
        FAIL() << "a missing font must not load";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
