// MidnightRec: counters that live for one day of the game clock (promotion popups seen today,
// the free daily package), with the game time they were last cleared.
#pragma once

#include <cstdint>
#include <string>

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
    // Empties the counts and stamps resetTs with the game time now.
    void Reset();
    // Today's count of the id (0 when absent). A daily reset passed since resetTs (always so for a
    // record never reset) clears every count first, so this read may change the record.
    int32_t Get(const std::string& id);
    // One more for the id, whatever the day: a count recorded after midnight but before that
    // day's first Get is cleared by that Get with the rest.
    void Record(const std::string& id) { recs.AddVal(id, 1); }

    template <class Self, class Visitor>
    static void JsonFieldsOf(Self& self, Visitor& visit) {
        visit("recs", UserData::PartJson::AsMap(self.recs));
        visit("resetTs", self.resetTs);
    }
};
