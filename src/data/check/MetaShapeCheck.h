// MetaShapeCheck: the shape of the meta-game tables beyond their references: extras that must agree
// with their rows, list lengths the screens and rules index, ranges, the random draws that must be
// able to end, league scores without gaps, and the shop products the code names.
#pragma once

#include "data/check/CheckContext.h"

namespace Tables::Check {

class MetaShapeCheck {
public:
    static void Run(CheckContext& context);
};

}  // namespace Tables::Check
