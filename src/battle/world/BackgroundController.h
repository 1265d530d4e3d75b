// BackgroundController: puts the backdrop of the stage's theme into the battle scene when the
// world is generated; also the backdrop templates of the shipped battle scenes.
#pragma once

#include <string>

#include "app/TemplateRegistry.h"
#include "data/tables/CampaignEnums.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Component.h"

class BackgroundController : public engine::Component {
public:
    // Theme -> background template name, set by the scene.
    engine::Dictionary<ThemeKind, std::string> backgrounds;

    void Init(ThemeKind themeKind) { GenerateBackground(themeKind); }
    // Instantiates the theme's template at the scene root; a theme without one is logged. The
    // instance is not tracked: it goes with the scene.
    void GenerateBackground(ThemeKind themeKind);
    void Fin() {}

    // One backdrop template per theme, "Prefabs/Battle/Background/BG_<theme>".
    static TemplateRegistry::List Templates();
    // What the battle scenes set: every theme to its template of Templates().
    static engine::Dictionary<ThemeKind, std::string> SceneBackgrounds();
};
