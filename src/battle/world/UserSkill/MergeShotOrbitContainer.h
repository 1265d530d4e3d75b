// MergeShotOrbitContainer: the perk manager reaches the merge-shot container through this path; the
// container itself lives with the other perk shots.
#pragma once

#include "battle/traps/MergeShot/MergeShotOrbitContainer.h"
