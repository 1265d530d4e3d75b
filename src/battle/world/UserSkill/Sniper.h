// Sniper: the sniper perk's unit, as the perk manager knows it; the unit itself lives with the
// other perk actors.
#pragma once

#include "battle/traps/Actor/Sniper.h"
