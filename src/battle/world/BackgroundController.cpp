// BackgroundController: the themed backdrop of a battle.
#include "battle/world/BackgroundController.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/LogEx.h"

void BackgroundController::GenerateBackground(ThemeKind themeKind) {
    const std::string* templateName = backgrounds.Find(themeKind);
    if (templateName == nullptr) {
        LogEx::E(Log::Battle, "BackgroundController: no background for the theme {0}",
                 engine::ToString(themeKind));
        return;
    }
    engine::Templates::Get().Instantiate(*templateName, nullptr);
}
