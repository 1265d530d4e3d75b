// StageIconSource: where DisplaySettings finds its icons in the stage atlas, on Port<StageIconSource>.
// The resource manager installs itself for its life; the default finds none.
#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

class StageIconSource {
public:
    virtual ~StageIconSource() = default;
    // The named sprite of the stage atlas; a missing one is logged ("Res not found - name") and
    // gives null.
    virtual engine::SpritePtr StageIcon(std::string_view name) const;
};
