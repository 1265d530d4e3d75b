// CheatLinks: the cheats' port and the default of the PVP operations.
#include "app/cheat/CheatLinks.h"

#include "foundation/LogEx.h"
#include "foundation/Port.h"

bool CheatLinks::PvpAddScore(int32_t /*value*/) {
    LogEx::W(Log::Cheat, "Logic_Pvp.AddScore is not installed yet: the PVP score stays");
    return false;
}

void CheatLinks::PvpMatchingDirectly(bool /*invader*/) {
    LogEx::W(Log::Cheat, "Logic_Pvp.MatchingDirectly is not installed yet: no PVP match starts");
}

CheatLinks& CheatLinks::In() {
    return Port<CheatLinks>::In();
}
