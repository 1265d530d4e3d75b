// AI invader styles by id, and the draws of their phase lengths and first wait.
#include "data/tables/AIInvaderStyle.h"

#include "data/tables/TableLookup.h"
#include "foundation/Rands.h"

namespace Tables {

float AIInvaderStyleData::GetSpawnTime() const {
    return Rands::Range(spawnTimeMin, spawnTimeMax);
}

float AIInvaderStyleData::GetStartDelay() const {
    return static_cast<float>(Rands::Range(0, gameStartWaitDelay));
}

const AIInvaderStyle::Data* AIInvaderStyle::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

}  // namespace Tables
