// Nine-slice geometry: corners keep their size, edges and the centre stretch, and borders wider
// than the target shrink together.
#include "engine/render/QuadGeometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

SpritePtr Bordered() {
    Bitmap bitmap(12, 12);
    auto source = std::make_shared<BitmapTextureSource>("panel", bitmap);
    return std::make_shared<const Sprite>("panel", source, Rect{0, 0, 12, 12}, glm::vec2(0.5f), SpriteBorder{4, 2, 3, 1});
}

TEST(NineSliceTest, CornersKeepTheirSizeAndTheMiddleStretches) {
    auto pieces = NineSlice(*Bordered(), Rect{0, 0, 100, 40}, 2.0f);  // 2 units per sprite pixel
    ASSERT_EQ(pieces.size(), 9u);
    // Bottom-left corner: left 4 and bottom 2 pixels, twice as large, from the source's bottom rows.
    EXPECT_EQ(pieces[0].local, (Rect{0, 0, 8, 4}));
    EXPECT_EQ(pieces[0].source, (Rect{0, 10, 4, 2}));
    // The centre stretches between the borders.
    EXPECT_EQ(pieces[4].local, (Rect{8, 4, 100 - 8 - 6, 40 - 4 - 2}));
    EXPECT_EQ(pieces[4].source, (Rect{4, 1, 5, 9}));
    // Top-right corner.
    EXPECT_EQ(pieces[8].local, (Rect{94, 38, 6, 2}));
    EXPECT_EQ(pieces[8].source, (Rect{9, 0, 3, 1}));
}

TEST(NineSliceTest, BordersWiderThanTheTargetShrinkInProportion) {
    auto pieces = NineSlice(*Bordered(), Rect{0, 0, 7, 40}, 1.0f);  // left 4 + right 3 = 7: no middle column
    for (const SlicePiece& piece : pieces) {
        EXPECT_LE(piece.local.XMax(), 7.0f + 1e-4f);
        EXPECT_GT(piece.local.width, 0);
    }
    EXPECT_EQ(pieces.size(), 6u);
    auto squeezed = NineSlice(*Bordered(), Rect{0, 0, 3.5f, 40}, 1.0f);  // half of that
    ASSERT_FALSE(squeezed.empty());
    EXPECT_FLOAT_EQ(squeezed[0].local.width, 2.0f);
}

}  // namespace
}  // namespace engine
