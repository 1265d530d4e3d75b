// ResultTemplates: the layout of the stage result popup, and the registration list of the battle's
// end HUD (the result popup and the rising gold text).
#pragma once

#include "app/TemplateRegistry.h"

namespace engine {
class Object;
}

namespace UI {
class Pop_StageResult;
}

class ResultTemplates {
public:
    static constexpr int kStars = 3;

    // The popup's widgets below its root: title, wave text, progress bar, win decoration, three
    // stars with their effects, the ray effect, the gains row, the lose tip and the three button sets.
    static void Layout(engine::Object& root, UI::Pop_StageResult& screen);

    // "UI/Game/Pop_StageResult" and the token texts' templates.
    static TemplateRegistry::List List();
};
