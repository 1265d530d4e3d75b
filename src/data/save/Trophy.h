// UserData::Trophy and UserData::Trophies: the chapter trophies, by chapter id: the reward indexes
// taken and the score. Saved and restored with the rest; no rule reads them yet.
#pragma once

#include <cstdint>

#include "data/save/DicTUD.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class Trophy {
public:
    engine::Dictionary<int32_t, bool> receives;  // reward index -> taken; indexes are JSON member names
    int32_t score = 0;

    Trophy() { Init(); }
    void Init() {
        receives.Clear();
        score = 0;
    }

    DEEPVAULT_JSON_FIELDS(receives, score)
};

class Trophies : public DicTUD<Trophy> {
public:
    using DicTUD<Trophy>::DicTUD;
};

}  // namespace UserData
