// TileLook: the tile's sprites by floor and state.
#include "battle/world/Map/TileLook.h"

#include "app/visual/BattleArt.h"
#include "battle/world/InGame/Tile.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float kOpenAlpha = 0.6f;

}  // namespace

void TileLook::Refresh() {
    const InGame::Tile* tile = GetComponent<InGame::Tile>();
    if (tile == nullptr) return;
    const Shown now = tile->isBlocked ? Shown::Blocked : (tile->hasLand ? Shown::Floor : Shown::Shaft);
    const int32_t floor = tile->floor();
    if (now == _shown && floor == _floor) return;
    _shown = now;
    _floor = floor;
    if (engine::SpriteRenderer* drawing = cell.Get()) {
        drawing->SetSprite(
            BattleArt::Sprite(now == Shown::Blocked ? "tile_blocked" : BattleArt::TileName(floor)));
        // The open cells let the theme's backdrop through, so each chapter tints its dungeon; a
        // shaft is darker, with nothing to stand on; a closed cell is solid.
        if (now == Shown::Blocked)
            drawing->SetColor(engine::Color::White());
        else if (now == Shown::Shaft)
            drawing->SetColor(engine::Color(0.45f, 0.45f, 0.5f, kOpenAlpha));
        else
            drawing->SetColor(engine::Color(1.0f, 1.0f, 1.0f, kOpenAlpha));
    }
    if (engine::SpriteRenderer* slab = strip.Get()) slab->Owner()->SetActive(now == Shown::Floor);
}
