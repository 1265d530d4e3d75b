// The battle scenes' backdrops: each theme's template is the one put into the scene.
#include <gtest/gtest.h>

#include <string>

#include "app/TemplateRegistry.h"
#include "battle/world/BackgroundController.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace {

// The drawing of the backdrop object of that name, or null.
engine::SpriteRenderer* Backdrop(const std::string& name) {
    // Walks the sprite renderers in the scene and matches on the owning object's name, so the
    // first match wins if two objects share it.
    for (engine::SpriteRenderer* render : engine::Object::FindAllOfType<engine::SpriteRenderer>())
        if (render->Owner()->Name() == name) return render;
    return nullptr;
}

TEST(BackgroundThemeTest, EveryThemeGetsItsOwnBackdropBehindTheBattle) {
    engine::testing::Harness harness;
    TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "battle-background",
                               BackgroundController::Templates());
    auto* background = engine::Object::Create("World")->AddComponent<BackgroundController>();
    background->backgrounds = BackgroundController::SceneBackgrounds();

    for (ThemeKind theme :
         {ThemeKind::Chapter_1, ThemeKind::Chapter_2, ThemeKind::Chapter_3, ThemeKind::Chapter_4,
          ThemeKind::Invasion, ThemeKind::Defense, ThemeKind::Infinite}) {
        SCOPED_TRACE(engine::ToString(theme));
        const std::string name = std::string("BG_") + engine::ToString(theme);
        // No backdrop of this name may exist before Init. The one found afterwards must therefore
        // come from this call and not from an earlier pass, since one controller serves all seven
        // themes.
        ASSERT_EQ(Backdrop(name), nullptr);
        background->Init(theme);
        const engine::SpriteRenderer* render = Backdrop(name);
        ASSERT_NE(render, nullptr);
        // The backdrop is a root object, not a child of the World object that carries the
        // controller.
        EXPECT_EQ(render->Owner()->Parent(), nullptr);
        EXPECT_EQ(render->SortingLayerName(), "Default") << "drawn behind the battle's sprites";
        EXPECT_LT(render->SortingOrder(), 0);
    }
    // The count spans the whole loop, outside the per-theme trace, so a failure here does not say
    // which theme logged the error.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
