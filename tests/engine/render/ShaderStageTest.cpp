// The shader stage: the blur of a rectangle (alone and in the offscreen backend), the skeleton's
// outline, render queues ahead of sorting layers, and materials bound back to the build's shaders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "../ui/ViewFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PixelBlur.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderBinding.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonTestData.h"

namespace engine {
namespace {

// Sum of absolute differences between each pixel and its right and lower neighbours, over one
// channel, inside an area (rows top to bottom): how busy the area looks.
long Busyness(const uint32_t* pixels, int pitch, IntRect area) {
    long total = 0;
    // The last row and column are not starting points, because their lower or right neighbour
    // would lie outside the area.
    for (int y = area.y; y < area.y + area.height - 1; ++y) {
        for (int x = area.x; x < area.x + area.width - 1; ++x) {
            // The test images are grey, so the lowest byte speaks for all three colour channels.
            const int p = static_cast<int>(pixels[y * pitch + x] & 0xff);
            total += std::abs(p - static_cast<int>(pixels[y * pitch + x + 1] & 0xff));
            total += std::abs(p - static_cast<int>(pixels[(y + 1) * pitch + x] & 0xff));
        }
    }
    return total;
}

// Opaque white and black alternate, so neighbours differ by the full 255 and the mean is 127.5.
// The padding between width and pitch keeps its fill value, so a write past the end of a row can
// be noticed.
std::vector<uint32_t> Checkerboard(int width, int height, int pitch) {
    std::vector<uint32_t> pixels(static_cast<size_t>(pitch) * height, 0xdeadbeef);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * pitch + x] = ((x + y) % 2 == 0) ? 0xffffffffu : 0xff000000u;
    return pixels;
}

TEST(PixelBlurTest, SmoothsItsRectangleAndLeavesTheRestAndTheMeanAlone) {
    const int width = 40, height = 30, pitch = 48;  // rows padded past the width
    std::vector<uint32_t> pixels = Checkerboard(width, height, pitch);
    const std::vector<uint32_t> before = pixels;
    const IntRect area{8, 6, 20, 12};
    PixelBlur::Scratch scratch;
    PixelBlur::Blur(pixels.data(), width, height, pitch, area, 3, scratch);

    // The untouched area scores 19 x 11 starting pixels x 2 neighbours x 255 = 106590, so the
    // blurred one must stay below 10659.
    EXPECT_LT(Busyness(pixels.data(), pitch, area) * 10, Busyness(before.data(), pitch, area));
    long sum = 0;
    for (int y = 0; y < height; ++y) {
        // Runs to the pitch, not the width, so the padding is compared as well.
        for (int x = 0; x < pitch; ++x) {
            const size_t i = static_cast<size_t>(y) * pitch + x;
            if (x < width && area.Contains(x, y)) {
                sum += pixels[i] & 0xff;
                EXPECT_EQ(pixels[i] >> 24, 0xffu);  // opaque stays opaque
            } else {
                ASSERT_EQ(pixels[i], before[i]) << x << ", " << y;
            }
        }
    }
    // Blurring spreads light without adding any. Half of the 240 pixels were 255 and half 0, so
    // the mean must stay close to 127.5, with some room for rounding and the edges.
    EXPECT_NEAR(static_cast<double>(sum) / (area.width * area.height), 127.5, 4.0);
}

TEST(PixelBlurTest, NothingToDoAndAreasBeyondTheImage) {
    const int width = 16, height = 16;
    // One scratch serves all the cases, so what a call leaves in it must not affect the next.
    PixelBlur::Scratch scratch;
    struct Case {
        const char* name;
        IntRect area;
        int radius;
        bool changes;
    };
    // The first three cases must return without touching a pixel. "half outside" is cut to x
    // 10..16, y 0..6, and the last case has a radius far larger than its 3 x 3 area.
    for (const Case& c : std::vector<Case>{{"radius 0", {0, 0, 16, 16}, 0, false},
                                           {"empty area", {4, 4, 0, 5}, 4, false},
                                           {"wholly outside", {20, 20, 8, 8}, 4, false},
                                           {"half outside", {10, -6, 20, 12}, 2, true},
                                           {"radius past the area", {2, 2, 3, 3}, 50, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> pixels = Checkerboard(width, height, width);
        const std::vector<uint32_t> before = pixels;
        PixelBlur::Blur(pixels.data(), width, height, width, c.area, c.radius, scratch);
        EXPECT_EQ(pixels != before, c.changes);
        // Where nothing of the area lies in the image, this is empty and the loop below compares
        // every pixel.
        const IntRect inside = c.area.Intersect({0, 0, width, height});
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!inside.Contains(x, y)) {
                    ASSERT_EQ(pixels[y * width + x], before[y * width + x]);
                }
            }
        }
    }
}

// Stripes of one-pixel quads, then optionally a blur of a rectangle over them.
DrawList Stripes(bool blur, bool clipped) {
    DrawList list;
    DrawState state;
    list.AddClear(state.key, {0, 0, 64, 64}, Color::Black());
    // White bars on the even columns over black make each horizontal step a full change, while
    // columns stay constant from top to bottom.
    for (int x = 0; x < 64; x += 2)
        list.AddQuad(state, {glm::vec2(x, 0), glm::vec2(x, 64), glm::vec2(x + 1, 64), glm::vec2(x + 1, 0)},
                     {}, Color::White());
    if (blur) {
        DrawState blurState = state;
        blurState.clipped = clipped;
        // Set in either case, but it counts only when clipped is true. It spans the rectangle's
        // full height and its left quarter, x 16..24.
        blurState.clip = {16, 16, 8, 32};  // y up
        list.AddBlur(blurState, {16, 16, 32, 32}, 3.0f);
    }
    return list;
}

// The blur of a frame drawn by a backend: smooth inside the rectangle, the rest untouched, and
// a clip that cuts the rectangle.
void ExpectBlurredInsideOnly(RenderBackend& backend) {
    // A failed read is recorded and gives an empty bitmap, so the width check below stops the
    // comparison before any pixel is read.
    auto render = [&](const DrawList& list) {
        backend.Render(list, Color::Black());
        auto pixels = backend.ReadPixels();
        EXPECT_TRUE(pixels);
        return pixels ? *pixels : Bitmap();
    };
    const Bitmap plain = render(Stripes(false, false));
    const Bitmap blurred = render(Stripes(true, false));
    const Bitmap clipped = render(Stripes(true, true));
    // A backend's picture may be larger than the stripes; the comparisons stay within its
    // bottom-left 64 x 64 pixels.
    ASSERT_GE(plain.Width(), 64);

    // Looks at horizontal neighbours only, since vertical stripes do not change along y.
    auto busyness = [](const Bitmap& b, int x0, int x1, int y0, int y1) {
        long total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x + 1 < x1; ++x)
                total += std::abs(static_cast<int>(b.PixelFromBottom(x, y).R8()) -
                                  static_cast<int>(b.PixelFromBottom(x + 1, y).R8()));
        return total;
    };
    // Rectangle x 16..48, y 16..48 (y up): smooth inside, untouched outside.
    EXPECT_LT(busyness(blurred, 18, 46, 18, 46) * 5, busyness(plain, 18, 46, 18, 46));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inRect = x >= 16 && x < 48 && y >= 16 && y < 48;
            // The clip covers the same rows as the rectangle, so only its right edge at x 24 needs
            // testing.
            const bool inClip = inRect && x < 24;
            if (!inRect) {
                ASSERT_EQ(blurred.PixelFromBottom(x, y).ToHex(), plain.PixelFromBottom(x, y).ToHex());
            }
            if (!inClip) {
                ASSERT_EQ(clipped.PixelFromBottom(x, y).ToHex(), plain.PixelFromBottom(x, y).ToHex())
                    << x << "," << y;
            }
        }
    }
    // Stays a pixel inside the clipped strip. Plain stripes score 5 pairs x 28 rows x 255 = 35700
    // here, so the blurred strip must score below 11900.
    EXPECT_LT(busyness(clipped, 17, 23, 18, 46) * 3, busyness(plain, 17, 23, 18, 46));
}

TEST(BlurCommandTest, TheOffscreenSurfaceBlursOnlyTheRectangleInsideItsClip) {
    auto backend = SdlRenderBackend::Offscreen(64, 64);
    ExpectBlurredInsideOnly(*backend);
}

TEST(BlurCommandTest, AWindowBlursThroughAReadBackTheSameWay) {
    testing::Harness harness;
    ViewOptions options;
    options.backend = ViewBackend::Window;
    options.spriteFolder = engine::testing::FixturesDir() / "render" / "no-atlases";
    // Declared after the harness, so it is destroyed first, while the runtime it was created with
    // still exists.
    std::unique_ptr<View> view;
    try {
        view = View::Create(harness.GetRuntime(), options);
    } catch (const std::runtime_error& e) {
        // A machine without a display skips the test instead of failing it. The skip also returns
        // from the test, so view is set wherever the code goes on.
        GTEST_SKIP() << "no video driver here: " << e.what();
    }
    ExpectBlurredInsideOnly(view->Backend());
}

// Submits a skeleton straight into a draw list, with no camera or backend, so that the outline's
// copies can be counted and measured against the figure.
class OutlineTest : public ::testing::Test {
protected:
    OutlineTest() {
        skeleton = Object::Create("figure")->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonData(testing::TimingSkeleton());
    }
    // Each call submits the pose into a fresh list at 50 pixels a unit, so changes to the pose or
    // material show in the next call.
    DrawList Drawn() {
        DrawList list;
        WorldDrawContext context{list, glm::scale(glm::mat4(1.0f), glm::vec3(50.0f)), DrawState{}};
        skeleton->Submit(context);
        return list;
    }
    // As a member it is constructed before the constructor body runs, so the figure is created
    // with a live harness.
    testing::Harness harness;
    SkeletonAnimation* skeleton;
};

TEST_F(OutlineTest, TheOutlineShowsOnlyUnderTheOutlineShaderAndUnderTheFigure) {
    Skeleton& pose = *skeleton->GetSkeleton();
    pose.outlineColor = Color::Green();
    pose.outlineWidth = 0.1f;  // 5 pixels at 50 pixels a unit
    // The outline's colour and width are already set, yet the plain fill shader draws the figure
    // alone: one command.
    ASSERT_EQ(skeleton->SharedMaterial().Effect(), ShaderEffect::Fill);
    EXPECT_EQ(Drawn().Commands().size(), 1u);

    skeleton->SharedMaterial().shader = Shader::Find(Shader::kFillOutline);
    const DrawList list = Drawn();
    // Eight shifted copies in the outline colour, then the figure itself. The figure comes last so
    // that it covers the middle of the copies.
    ASSERT_EQ(list.Commands().size(), 9u);
    const DrawCommand& figure = list.Commands().back();
    for (size_t i = 0; i + 1 < list.Commands().size(); ++i) {
        const DrawCommand& ring = list.Commands()[i];
        ASSERT_EQ(ring.vertexCount, figure.vertexCount);
        // Copies and figure have equal vertex counts, so their first vertices correspond. Each
        // copy is shifted 0.1 units x 50 = 5 pixels, whatever its direction.
        const DrawVertex& moved = list.Vertices()[ring.firstVertex];
        const DrawVertex& original = list.Vertices()[figure.firstVertex];
        EXPECT_NEAR(glm::length(moved.position - original.position), 5.0f, 1e-3f) << "ring " << i;
        EXPECT_EQ(moved.color.ToHex(), Color::Green().ToHex());
    }
    // A zero width drops the copies even though the outline shader is still set.
    pose.outlineWidth = 0.0f;
    EXPECT_EQ(Drawn().Commands().size(), 1u);
}

class QueueTest : public testing::ViewTest {
protected:
    QueueTest() : ViewTest(ViewBackend::Offscreen) {
        Object* cameraObject = Object::Create("Main Camera");
        cameraObject->AddComponent<Camera>()->SetOrthographicSize(8);
    }
    // 8 pixels at 8 per unit make a one-unit square. Both squares stay at the origin and cover the
    // screen centre, so the pixel there tells which was drawn last.
    SpriteRenderer* Square(const char* name, Color color, const char* layer) {
        Bitmap bitmap(8, 8);
        bitmap.Fill(color);
        auto* sprite = Object::Create(name)->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::FromBitmap(name, std::move(bitmap), 8.0f));
        sprite->SetSortingLayerName(layer);
        return sprite;
    }
    // Steps a frame before capturing, so changes made since the last call are in the picture.
    Color Centre() {
        harness_.StepFrames(1);
        auto frame = GetView().CaptureFrame();
        EXPECT_TRUE(frame);
        return frame ? frame->PixelFromBottom(270, 480) : Color();
    }
};

TEST_F(QueueTest, AnEarlierRenderQueueDrawsUnderAHigherSortingLayer) {
    SpriteRenderer* front = Square("front", Color::Red(), "ForeGround");
    Square("back", Color::Blue(), "Background");
    EXPECT_EQ(Centre().ToHex(), Color::Red().ToHex());
    // The queue is compared before the sorting layer. At 2000 the front square falls below the
    // queue the back square keeps, so blue now covers it.
    front->SharedMaterial().renderQueue = 2000;
    EXPECT_EQ(Centre().ToHex(), Color::Blue().ToHex());
}

TEST(ShaderBindingTest, MaterialsTakeTheBuildsShaderOfTheirShadersName) {
    testing::Harness harness;
    // Makes a separate shader object under the given name, as a loaded scene would hold. The
    // effect is Greyscale whatever the name, so a match can rest on the name alone.
    auto copy = [](const char* name) {
        return std::make_shared<const Shader>(name, ShaderEffect::Greyscale);
    };
    Object* root = Object::Create("loaded");
    auto* sprite = root->AddComponent<SpriteRenderer>();
    sprite->SharedMaterial().shader = copy(Shader::kGreyscale);
    Object* hidden = Object::Create("hidden", root);
    // An inactive child must be visited too: one of the two rebinds counted below is on its line.
    hidden->SetActive(false);
    auto* line = hidden->AddComponent<LineRenderer>();
    line->SharedMaterial().shader = nullptr;
    line->SetMaterials({Material("pass", Color::White(), copy(Shader::kBlur)),
                        Material("odd", Color::White(), copy("Custom/Water"))});
    const ShaderPtr unknown = line->GetMaterial(1)->shader;

    // Counts the materials that changed shader: the sprite's shared one and "pass". The empty
    // shader and the unknown one are not counted.
    EXPECT_EQ(ShaderBinding::RebindAll(root), 2);
    EXPECT_EQ(sprite->SharedMaterial().shader, Shader::Find(Shader::kGreyscale));
    EXPECT_EQ(line->GetMaterial(0)->shader, Shader::Find(Shader::kBlur));
    EXPECT_EQ(line->SharedMaterial().shader, nullptr);  // none to look up
    EXPECT_EQ(line->GetMaterial(1)->shader, unknown);   // the build lacks it: kept
    // The unknown name is reported once, while the material with no shader has no name to warn
    // about.
    EXPECT_EQ(harness.LogLines().Count(LogLevel::Warning, "Custom/Water"), 1u);
    // A null root is accepted and rebinds nothing.
    EXPECT_EQ(ShaderBinding::RebindAll(nullptr), 0);
}

}  // namespace
}  // namespace engine
