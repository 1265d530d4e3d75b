// AutoBuilder: keeps the stage it plays; nothing is built yet.
#include "battle/world/AutoBuilder.h"

#include "battle/world/StageWorld.h"
#include "data/tables/AutoSettings.h"
#include "foundation/LogEx.h"

void AutoBuilder::Init(StageWorld* stage) {
    stage_ = stage;
    if (AutoSettings::InOrDefault().AutoBuilder)
        LogEx::W(Log::Stage, "AutoBuilder: the auto-player is not there yet: no trap is placed by itself");
}

void AutoBuilder::Fin() {
    stage_ = nullptr;
}
