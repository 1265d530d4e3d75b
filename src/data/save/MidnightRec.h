// MidnightRec: counters that live for one day of the game clock (promotion popups seen today,
// the free daily package), with the game time they were last cleared.
#pragma once

#include <cstdint>

#include "data/save/PartJson.h"
#include "foundation/DicInt.h"

class MidnightRec {
public:
    DicInt recs;          // id -> count of today
    int64_t resetTs = 0;  // game timestamp (ms) of the last clearing; 0 = never

    // Empties the counts; resetTs back to never.
    void Clear() {
        recs.Clear();
        resetTs = 0;
    }

    template <class Self, class Visitor>
    static void JsonFieldsOf(Self& self, Visitor& visit) {
        visit("recs", UserData::PartJson::AsMap(self.recs));
        visit("resetTs", self.resetTs);
    }
};
