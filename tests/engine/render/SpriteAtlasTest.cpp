// Sprite atlases: pictures, placeholders, look-ups that miss, and entries that are refused.
#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include "engine/render/PlaceholderTextureSource.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

const std::filesystem::path kAtlases = engine::testing::FixturesDir() / "render" / "atlases";

class SpriteAtlasTest : public ::testing::Test {
protected:
    SpriteAtlasTest() { library_.LoadFolder(kAtlases); }
    testing::Harness harness_;
    SpriteLibrary library_;
};

TEST_F(SpriteAtlasTest, PictureSpritesKeepTheirRectanglePivotBorderAndScale) {
    ASSERT_EQ(library_.AtlasCount(), 1u);  // the broken file is skipped
    SpritePtr red = library_.Get("ui", "red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->TextureRect(), (Rect{0, 0, 4, 4}));
    EXPECT_EQ(red->Pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(red->Border(), (SpriteBorder{1, 1, 1, 1}));
    EXPECT_EQ(red->UnitSize(), glm::vec2(1.0f, 1.0f));  // 4 pixels at 4 per unit
    // Sprites of one picture share its texture.
    EXPECT_EQ(&library_.Get("ui", "blue")->Texture(), &red->Texture());
    // Without a rectangle the whole picture is the sprite.
    EXPECT_EQ(library_.Find("whole")->TextureRect(), (Rect{0, 0, 8, 4}));
    auto pixels = red->Texture().Load();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->Pixel(0, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(pixels->Pixel(1, 1), Color(1, 0, 0, 1));
}

TEST_F(SpriteAtlasTest, PlaceholdersArePaintedFromTheirRecipe) {
    SpritePtr badge = library_.Find("badge");
    ASSERT_NE(badge, nullptr);
    auto* source = dynamic_cast<const PlaceholderTextureSource*>(&badge->Texture());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Recipe().shape, PlaceholderShape::Circle);
    auto pixels = badge->Texture().Load();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->Width(), 32);
    // Corners lie outside the circle, the rim is outline-coloured and anti-aliased edges are partial.
    EXPECT_EQ(pixels->Pixel(0, 0).a, 0.0f);
    Color rim = pixels->Pixel(16, 1);
    EXPECT_NEAR(rim.r, 0x6a / 255.0f, 0.05f);
    bool partial = false;
    for (int x = 0; x < 32; ++x) {
        float a = pixels->Pixel(x, 3).a;
        if (a > 0.05f && a < 0.95f) partial = true;
    }
    EXPECT_TRUE(partial);
}

TEST_F(SpriteAtlasTest, MissesReturnNullAndBadEntriesAreLoggedAndLeftOut) {
    EXPECT_EQ(library_.Find("no_such_sprite"), nullptr);
    EXPECT_EQ(library_.Get("no_such_atlas", "red"), nullptr);
    EXPECT_EQ(library_.Find("escape"), nullptr);
    EXPECT_EQ(library_.Find("absolute"), nullptr);
    EXPECT_EQ(library_.Find("noSource"), nullptr);
    EXPECT_EQ(library_.Find("badRect"), nullptr);
    auto& log = harness_.LogLines();
    EXPECT_EQ(log.Count(LogLevel::Warning, "must stay inside the atlas folder"), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "names neither"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken.json is not a JSON object"), 1u);
    // An unknown shape still gives a sprite, drawn as a round rectangle.
    ASSERT_NE(library_.Find("badShape"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "unknown placeholder shape"), 1u);
}

TEST(SpriteAtlasFileTest, AMissingFolderLoadsNothing) {
    testing::Harness harness;
    SpriteLibrary library;
    library.LoadFolder(kAtlases / "nothing-here");
    EXPECT_EQ(library.AtlasCount(), 0u);
    EXPECT_EQ(harness.LogLines().Count(LogLevel::Warning, "no sprite atlas folder"), 1u);
}

}  // namespace
}  // namespace engine
