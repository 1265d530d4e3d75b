// AIEntity: a monster's behaviour component. The monster stat block reads from it the extra
// weight of the treasure the monster carries.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class AIEntity : public engine::Component {
public:
    // Rules.treasureWeight while the monster carries a treasure, else 0.
    virtual int32_t GetTreasureWeight() const = 0;

protected:
    AIEntity() = default;
};
