// Hover: the card being dragged from the hand. Only what the tiles read of it is here so far; the
// ghost image and range guide come with the battle input.
#pragma once

#include <string>

#include "foundation/SingletonMono.h"

class Hover : public SingletonMono<Hover> {
public:
    std::string cardId;  // empty when no card is dragged
    bool IsHovering = false;
};
