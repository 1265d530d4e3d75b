// FxRenderer: the effects that stay on a monster while a condition lasts (stun, poison), its
// frozen tint and its death and burning effects.
#pragma once

#include "battle/world/MonEntityBase.h"

class FxRenderer : public MonEntityBase {
public:
    FxRenderer() = default;
    FxRenderer(const FxRenderer& other) : MonEntityBase(other) {}
};
