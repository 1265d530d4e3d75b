// BackgroundController: the themed backdrop of a battle, and the backdrop templates.
#include "battle/world/BackgroundController.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/PlaceholderRecipe.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/LogEx.h"

namespace {

// Supplies one plain coloured rectangle per theme and puts the right one into the scene. Looks()
// is the single table behind it: Templates() makes a builder from each row, and SceneBackgrounds()
// maps each theme to a template name. Both get the name from TemplateName, so the map and the
// templates cannot drift apart. GenerateBackground then only looks the name up and instantiates
// it, which needs the templates to be registered by that time.
constexpr const char* kFolder = "Prefabs/Battle/Background/BG_";
// Drawn behind the whole dungeon: the four floors and the sky above them, in world units.
constexpr float kWidth = 14.0f;
constexpr float kHeight = 24.0f;
// With the height of 24 the backdrop spans y -14 to 10, and with the width of 14 x -7 to 7.
constexpr float kCentreY = -2.0f;
constexpr int kBehindOrder = -1000;

struct Look {
    ThemeKind theme;
    engine::Color fill;
};

const std::array<Look, 7>& Looks() {
    // A new theme needs a row here and a larger array size. Without a row it gets neither a
    // template nor a scene entry, and GenerateBackground would only log an error for it.
    static const std::array<Look, 7> looks = {{
        {ThemeKind::Chapter_1, engine::Color::FromRgba8(74, 62, 52)},
        {ThemeKind::Chapter_2, engine::Color::FromRgba8(46, 70, 58)},
        {ThemeKind::Chapter_3, engine::Color::FromRgba8(60, 56, 84)},
        {ThemeKind::Chapter_4, engine::Color::FromRgba8(88, 50, 46)},
        {ThemeKind::Invasion, engine::Color::FromRgba8(70, 44, 60)},
        {ThemeKind::Defense, engine::Color::FromRgba8(44, 58, 80)},
        {ThemeKind::Infinite, engine::Color::FromRgba8(36, 36, 44)},
    }};
    return looks;
}

std::string TemplateName(ThemeKind theme) {
    return std::string(kFolder) + engine::ToString(theme);
}

void BuildBackdrop(engine::Object& root, const Look& look) {
    root.Tf().SetPosition(glm::vec3(0.0f, kCentreY, 0.0f));
    engine::PlaceholderRecipe recipe;
    recipe.shape = engine::PlaceholderShape::Rect;
    // Ten times the world size of 14 x 24, so the placeholder keeps its proportions when SetSize
    // stretches it.
    recipe.size = {140, 240};
    recipe.fill = look.fill;
    recipe.outlineWidth = 0.0f;
    auto* render = root.AddComponent<engine::SpriteRenderer>();
    render->SetSprite(
        engine::Sprite::FromPlaceholder(std::string("BG_") + engine::ToString(look.theme), recipe));
    render->SetSize(glm::vec2(kWidth, kHeight));
    // Behind everything: the battle's sprites mostly keep the first layer's order 0.
    render->SetSorting("Default", kBehindOrder);
}

}  // namespace

void BackgroundController::GenerateBackground(ThemeKind themeKind) {
    const std::string* templateName = backgrounds.Find(themeKind);
    if (templateName == nullptr) {
        LogEx::E(Log::Battle, "BackgroundController: no background for the theme {0}",
                 engine::ToString(themeKind));
        return;
    }
    engine::Templates::Get().Instantiate(*templateName, nullptr);
}

TemplateRegistry::List BackgroundController::Templates() {
    TemplateRegistry::List list;
    for (const Look& look : Looks())
        list.push_back(
            {TemplateName(look.theme), [look](engine::Object& root) { BuildBackdrop(root, look); }});
    return list;
}

engine::Dictionary<ThemeKind, std::string> BackgroundController::SceneBackgrounds() {
    engine::Dictionary<ThemeKind, std::string> scene;
    for (const Look& look : Looks())
        scene.Add(look.theme, TemplateName(look.theme));
    return scene;
}
