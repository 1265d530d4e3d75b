// The marker buffs: Buff::Shock comes with every stun of a monster and Buff::Freeze with every
// freeze, each for the duration of its crowd control. They change nothing; other code tests
// whether a monster holds one.
#pragma once

#include "battle/world/Buff/BuffBase.h"

namespace Buff {

class Shock : public BuffBase {};

class Freeze : public BuffBase {};

}  // namespace Buff
