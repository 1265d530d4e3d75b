// BackgroundController: puts the backdrop of the stage's theme into the battle scene when the
// world is generated.
#pragma once

#include <string>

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
};
