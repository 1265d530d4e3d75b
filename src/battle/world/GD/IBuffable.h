// GD::IBuffable: the one entry through which combat rules, user skills and traps hand a buff to a
// unit; the unit's buff container implements it.
#pragma once

#include "battle/world/Buff/Data.h"

namespace Buff {
class BuffBase;
}

namespace GD {

class IBuffable {
public:
    virtual ~IBuffable() = default;
    // Takes the record as a new buff or as the renewal of one it holds; returns that buff, or null
    // when no buff could be made.
    virtual Buff::BuffBase* TakeBuff(Buff::Data data) = 0;
};

}  // namespace GD
