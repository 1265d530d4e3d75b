// The grey material of disabled images: loaded once from its resource and kept for the run, and
// null (logged once) where the resource is missing.
#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/testing/Harness.h"
#include "ui/UICanvas.h"

namespace {

TEST(UICanvasGreyMaterialTest, LoadsTheGreyscaleMaterialOnceAndKeepsIt) {
    engine::testing::Harness harness;
    const auto grey = UICanvas::matGrayScaledSprite();
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->Effect(), engine::ShaderEffect::Greyscale);
    EXPECT_EQ(grey->name, "GrayscaledSprite");
    EXPECT_EQ(UICanvas::matGrayScaledSprite(), grey);
}

TEST(UICanvasGreyMaterialTest, AMissingResourceGivesNoMaterialAndOneErrorLine) {
    engine::testing::Harness harness;
    engine::Resources::SetRootOverride(harness.DataDir());
    EXPECT_EQ(UICanvas::matGrayScaledSprite(), nullptr);
    EXPECT_EQ(UICanvas::matGrayScaledSprite(), nullptr);
    engine::Resources::SetRootOverride(std::nullopt);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "UI/Materials/GrayscaledSprite"), 1u);
}

}  // namespace
