// GTools: collision tag tests of battle triggers.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GTools {
public:
    // True when the collider's scene object carries the tag; false for a missing collider.
    static bool IsCol(const engine::Component* col, std::string_view tag) {
        return col != nullptr && !col->IsDestroyed() && col->Owner() != nullptr &&
               col->Owner()->CompareTag(tag);
    }
};
