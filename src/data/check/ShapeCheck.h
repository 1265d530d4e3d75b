// ShapeCheck: the shape of the battle data beyond its references: extras that must agree with their
// rows, text rows with one text per language, arrays as long as their readers index, values that
// divide or repeat and may not be 0, and random draws that must be able to end.
#pragma once

#include "data/check/CheckContext.h"

namespace Tables::Check {

class ShapeCheck {
public:
    static void Run(CheckContext& context);
};

}  // namespace Tables::Check
