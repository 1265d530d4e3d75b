// MantleController: closes the deepest tiles of a stage. For a block number 0 to 8 it shows the
// cover pieces over the closed tiles, switches off the transporters of a fully closed basement and
// lays a lid over the shaft into it, and answers which tiles are blocked and where the room stands.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/world/Map/Coord.h"
#include "data/tables/CampaignEnums.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Object;
}

class MantleController : public engine::Component {
public:
    static constexpr int32_t MAX_BLOCK_NO = 8;

    // Scene objects: the extra cover shown when all of B2 (B3) is closed, and the cover pieces in
    // closing order (at least 6 per floor).
    engine::Ref<engine::Object> subMantle_b2;
    engine::Ref<engine::Object> subMantle_b3;
    std::vector<engine::Ref<engine::Object>> mantles_b2;
    std::vector<engine::Ref<engine::Object>> mantles_b3;
    // Per theme, the sprite of each cover piece (same index as the pieces) and of the extra cover;
    // each is drawn by the sprite renderer on the piece's object.
    engine::Dictionary<ThemeKind, std::vector<engine::SpritePtr>> b2_sprites;
    engine::Dictionary<ThemeKind, std::vector<engine::SpritePtr>> b3_sprites;
    engine::Dictionary<ThemeKind, engine::SpritePtr> b2_subMantles;
    engine::Dictionary<ThemeKind, engine::SpritePtr> b3_subMantles;
    // The transporters between B1 and B2 and between B2 and B3.
    engine::Ref<engine::Object> transporterB1Down;
    engine::Ref<engine::Object> transporterB2Up;
    engine::Ref<engine::Object> transporterB2Down;
    engine::Ref<engine::Object> transporterB3Up;
    // The floor pieces over the shafts from B1 and from B2 (the stage manager's ground): on while
    // the way down is switched off, so that nothing walks into a basement that is closed.
    engine::Ref<engine::Object> shaftLidB1;
    engine::Ref<engine::Object> shaftLidB2;

    // Hides every cover, applies the theme's sprites, then covers and switches for the number.
    void Init(ThemeKind worldKind, int32_t blockNo);
    // 0 does nothing; 1 to 4 cover B3; 5 to 8 cover all of B3 and part of B2; then the transporters
    // are switched. An out-of-range number is logged and goes on: above 8 it covers what 8 covers,
    // below 0 nothing, and the transporters follow it.
    void Block(int32_t blockNo);
    void Fin() {}

    // The treasure room's tile for the block number; (1,3) (logged) outside 0..8.
    static Map::Coord GetTreasureCoord(int32_t blockNo);
    // None for 0; otherwise the closed tiles of steps 1 to blockNo in order, each followed by its
    // outline neighbour on floors 2 and 3 (empty for a negative number). A number above 8 is logged
    // and gives the list of 8: there are no further steps.
    static std::optional<std::vector<Map::Coord>> GetBlockCoords(int32_t blockNo);

private:
    void ToggleAllMantle(bool isOn);
    void SetWorld(ThemeKind worldKind);
    void _Block(std::vector<engine::Ref<engine::Object>>& mantles, engine::Object* subMantle,
                int32_t blockNo);
    void SetBlockTransporter(int32_t blockNo);
    static Map::Coord GetBlockTileCoord(int32_t blockNo);
};
