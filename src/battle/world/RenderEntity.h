// RenderEntity: a monster's drawing: its skeleton, the hit flash, fades and status effects. It sits
// on the object that carries the drawing, so moving it moves what the player sees and not the body.
#pragma once

#include "battle/world/MonEntityBase.h"

class RenderEntity : public MonEntityBase {
public:
    RenderEntity() = default;
    RenderEntity(const RenderEntity& other) : MonEntityBase(other) {}
};
