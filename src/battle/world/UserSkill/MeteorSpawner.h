// The meteor perk's unit as the perk manager reaches it; the unit lives with the trap actors.
#pragma once

#include "battle/traps/Actor/MeteorSpawner.h"
