// MantleCovers: the cover pieces and their sprites per theme.
#include "battle/world/MantleCovers.h"

#include <string>
#include <vector>

#include "app/visual/BattleArt.h"
#include "battle/world/MantleController.h"
#include "battle/world/Map/TileController.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Builds the hidden cover objects for the two lowest floors and fills the mantle's sprite tables.
// Pieces are placed by grid cell under one root, and their index order is what the controller
// later counts through to close tiles. No sprite is set on them here: the controller's Init picks
// the theme's sprites and then shows pieces, so Build has to run before it.
constexpr ThemeKind kThemes[] = {ThemeKind::Invasion,  ThemeKind::Defense,   ThemeKind::Infinite,
                                 ThemeKind::Chapter_1, ThemeKind::Chapter_2, ThemeKind::Chapter_3,
                                 ThemeKind::Chapter_4};
// Over the cells and their slabs (orders -900 and -890 of the first layer), under the room and
// everything that moves.
constexpr const char* kLayer = "Default";
constexpr int kCoverOrder = -850;
constexpr float kSubHeight = 1.2f;  // units: the band that closes the way down into the floor

// The renderer sits on the piece itself because SetWorld looks for it there when it applies a
// sprite.
engine::Object* Cover(engine::Object* parent, const std::string& name, glm::vec2 local, glm::vec2 size) {
    engine::Object* piece = engine::Object::Create(name, parent);
    piece->Tf().SetLocalPosition(glm::vec3(local, 0.0f));
    auto* render = piece->AddComponent<engine::SpriteRenderer>();
    render->SetSize(size);
    render->SetSorting(kLayer, kCoverOrder);
    piece->SetActive(false);
    return piece;
}

// Floors count downwards while world height grows upwards, so y is subtracted.
glm::vec2 CellCentre(int32_t x, int32_t y) {
    return {TileController::TILE_X0 + TileController::TILE_DX * static_cast<float>(x),
            TileController::TILE_Y0 - TileController::TILE_DY * static_cast<float>(y)};
}

}  // namespace

void MantleCovers::Build(MantleController& mantle, engine::Object* tileHolder) {
    if (!mantle.mantles_b2.empty() || !mantle.mantles_b3.empty()) return;
    engine::Object* root = engine::Object::Create("Mantle", tileHolder);
    const glm::vec2 cell(TileController::TILE_DX, TileController::TILE_DY);
    const float rowWidth = TileController::TILE_DX * static_cast<float>(TileController::MAP_X);
    // Halfway between the first and last column centres: with 6 columns, 2.5 tile widths right of
    // column 0.
    const float rowCentreX =
        CellCentre(0, 0).x + TileController::TILE_DX * (TileController::MAP_X - 1) * 0.5f;
    for (int32_t i = 0; i < BattleArt::MANTLE_PIECES; ++i) {
        mantle.mantles_b3.emplace_back(Cover(root, "b3_" + std::to_string(i), CellCentre(i, 3), cell));
        // B2 closes from the right, so its index runs against x: with 6 columns, piece 1 lies on x
        // 4, the tile closed by step 5.
        mantle.mantles_b2.emplace_back(
            Cover(root, "b2_" + std::to_string(i), CellCentre(TileController::MAP_X - 1 - i, 2), cell));
    }
    const auto sub = [&](int32_t floor) {
        // The floor's upper edge, half a tile above the cell centre; the band hangs down from it.
        const float top = CellCentre(0, floor).y + TileController::TILE_DY * 0.5f;
        return Cover(root, "b" + std::to_string(floor) + "_sub",
                     glm::vec2(rowCentreX, top - kSubHeight * 0.5f), glm::vec2(rowWidth, kSubHeight));
    };
    mantle.subMantle_b3 = sub(3);
    mantle.subMantle_b2 = sub(2);
    for (ThemeKind theme : kThemes) {
        std::vector<engine::SpritePtr> b2;
        std::vector<engine::SpritePtr> b3;
        // Sprite i must belong to piece i, since SetWorld pairs them by index.
        for (int32_t i = 0; i < BattleArt::MANTLE_PIECES; ++i) {
            b2.push_back(BattleArt::Sprite(BattleArt::MantleName(theme, 2, i)));
            b3.push_back(BattleArt::Sprite(BattleArt::MantleName(theme, 3, i)));
        }
        mantle.b2_sprites.TryAdd(theme, std::move(b2));
        mantle.b3_sprites.TryAdd(theme, std::move(b3));
        mantle.b2_subMantles.TryAdd(theme, BattleArt::Sprite(BattleArt::SubMantleName(theme, 2)));
        mantle.b3_subMantles.TryAdd(theme, BattleArt::Sprite(BattleArt::SubMantleName(theme, 3)));
    }
}
