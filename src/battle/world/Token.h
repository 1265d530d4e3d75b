// Token: the experience token a dying monster drops; a unit lying on the floors until the wave's
// end collects it.
#pragma once

#include "battle/world/Unit.h"

class Token : public Unit {
protected:
    Token() { kind = Kind::token; }
    Token(const Token& other) : Unit(other) {}
};
