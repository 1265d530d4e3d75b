// CheatLinks: the cheats' port and the default of the PVP operations.
#include "app/cheat/CheatLinks.h"

#include "foundation/LogEx.h"
#include "foundation/Port.h"

bool CheatLinks::PvpAddScore(int32_t /*value*/) {
    LogEx::W(Log::Cheat,
             "the PVP mode is not built yet: Logic_Pvp.AddScore does nothing, the PVP score stays");
    return false;
}

void CheatLinks::PvpMatchingDirectly(bool /*invader*/) {
    LogEx::W(Log::Cheat,
             "the PVP mode is not built yet: Logic_Pvp.MatchingDirectly does nothing, no PVP match starts");
}

CheatLinks& CheatLinks::In() {
    return Port<CheatLinks>::In();
}
