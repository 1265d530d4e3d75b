// RectMask: clips everything drawn below its object to its own rectangle (the rectangle's extent
// on screen), and hides what is clipped from pointer hits too. Scroll view viewports use it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
