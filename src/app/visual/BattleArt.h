// BattleArt: the sprites of the battlefield (tiles per floor, the closed tile, the treasure room,
// its boxes and the treasure, the mantle covers per theme), read from the "battle" sprite atlas.
#pragma once

#include <string>
#include <string_view>

#include "data/tables/CampaignEnums.h"
#include "engine/render/Sprite.h"

class BattleArt {
public:
    static constexpr const char* ATLAS = "battle";
    static constexpr int32_t MANTLE_PIECES = 6;  // the cover pieces of one floor, in closing order

    // The atlas sprite by name: the loaded sprite library's when the view has one, else the
    // atlas file itself (read once). A name neither holds is logged once and drawn as a
    // magenta placeholder, so a missing picture shows on screen instead of leaving a hole.
    static engine::SpritePtr Sprite(std::string_view name);
    // True when the atlas holds the name (no fallback, nothing logged).
    static bool Has(std::string_view name);

    // Names of the atlas: the tile of a floor (0 ground .. 3 B3), a cover piece and the extra
    // cover of a floor (2 or 3) and theme.
    static std::string TileName(int32_t floor);
    static std::string MantleName(ThemeKind theme, int32_t floor, int32_t piece);
    static std::string SubMantleName(ThemeKind theme, int32_t floor);
};
