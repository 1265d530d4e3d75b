// The themed backdrop: the theme's template goes into the scene; a theme without one is logged.
#include <gtest/gtest.h>

#include "battle/world/BackgroundController.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"

namespace {

// Runs BackgroundController in a headless harness: a template is registered under a path and
// attaches Backdrop as a marker, Init is called with the theme mapped to that path, and a search
// for the marker type shows whether the template was instantiated.
struct Backdrop : engine::Component {};

TEST(BackgroundControllerTest, TheThemesTemplateIsPutIntoTheScene) {
    engine::testing::Harness harness;
    harness.GetRuntime().TemplateStore().Register(
        "Prefabs/Battle/BG_Chapter1", [](engine::Object& root) { root.AddComponent<Backdrop>(); });
    auto* background = engine::Object::Create("world")->AddComponent<BackgroundController>();
    background->backgrounds.Add(ThemeKind::Chapter_1, "Prefabs/Battle/BG_Chapter1");

    background->Init(ThemeKind::Chapter_1);
    const Backdrop* made = engine::Object::FindFirstOfType<Backdrop>();
    ASSERT_NE(made, nullptr);
    // The new object takes the last segment of the template path as its name and stands at the
    // scene root, not under "world".
    EXPECT_EQ(made->Owner()->Name(), "BG_Chapter1");
    EXPECT_EQ(made->Owner()->Parent(), nullptr);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error), 0u);

    // The map has no entry for Chapter_3, so one error naming the theme is due.
    background->Init(ThemeKind::Chapter_3);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "Chapter_3"), 1u);
}

}  // namespace
