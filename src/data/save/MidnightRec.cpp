// The daily clearing of MidnightRec, on the game clock.
#include "data/save/MidnightRec.h"

#include "foundation/TimeMan.h"

void MidnightRec::Reset() {
    recs.Clear();
    resetTs = TimeMan::NowJs();
}

int32_t MidnightRec::Get(const std::string& id) {
    if (TimeMan::In().IsMidnightOver(resetTs)) Reset();
    return recs.Get(id);
}
