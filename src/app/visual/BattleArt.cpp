// BattleArt: atlas look-ups with a visible fallback.
#include "app/visual/BattleArt.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/io/Resources.h"
#include "engine/render/PlaceholderRecipe.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "foundation/LogEx.h"
#include "foundation/RunState.h"

namespace {

// What this run has read and reported: the atlas file, read once for runs without a view (headless
// tests build templates too) from the resources of that run, and the sprite names found missing.
struct ArtState {
    // Set before the read and kept after a failure, so a missing file is tried and logged once per
    // run.
    bool atlasRead = false;
    std::optional<engine::SpriteAtlas> atlas;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> reported;
};

// The pointer refers to the atlas held in the run's state, so do not keep it beyond that run. Null
// means the read failed.
const engine::SpriteAtlas* FileAtlas() {
    ArtState& state = RunState<ArtState>();
    if (!state.atlasRead) {
        state.atlasRead = true;
        if (auto file = engine::Resources::FileOf(std::string("Sprites/") + BattleArt::ATLAS))
            state.atlas = engine::SpriteAtlas::LoadFile(*file);
        if (!state.atlas)
            LogEx::E(Log::Resources, "BattleArt: the sprite atlas Sprites/{0} cannot be read",
                     BattleArt::ATLAS);
    }
    return state.atlas ? &*state.atlas : nullptr;
}

engine::SpritePtr Lookup(std::string_view name) {
    // The loaded library comes first, but a name it lacks is still looked for in the atlas file.
    if (const engine::SpriteLibrary* library = engine::SpriteLibrary::Current()) {
        if (engine::SpritePtr sprite = library->Get(BattleArt::ATLAS, name)) return sprite;
    }
    const engine::SpriteAtlas* atlas = FileAtlas();
    return atlas != nullptr ? atlas->Get(name) : nullptr;
}

}  // namespace

bool BattleArt::Has(std::string_view name) {
    return Lookup(name) != nullptr;
}

engine::SpritePtr BattleArt::Sprite(std::string_view name) {
    if (engine::SpritePtr sprite = Lookup(name)) return sprite;
    std::set<std::string, std::less<>>& reported = RunState<ArtState>().reported;
    // Only the log entry is limited to once per name; the placeholder below is built again on each
    // call for a missing sprite.
    if (reported.find(name) == reported.end()) {
        reported.emplace(name);
        LogEx::E(Log::Resources, "BattleArt: no sprite {0} in the atlas {1}", std::string(name), ATLAS);
    }
    engine::PlaceholderRecipe recipe;
    recipe.shape = engine::PlaceholderShape::Rect;
    recipe.fill = engine::Color::FromRgba8(220, 0, 220);
    recipe.label = std::string(1, '?');  // a literal assignment trips a false -Wrestrict at -O2
    return engine::Sprite::FromPlaceholder("missing_" + std::string(name), recipe);
}

std::string BattleArt::TileName(int32_t floor) {
    // Out-of-range floors take the nearest tile: -1 gives tile_floor_0 and 7 gives tile_floor_3.
    return "tile_floor_" + std::to_string(std::clamp(floor, 0, 3));
}

std::string BattleArt::MantleName(ThemeKind theme, int32_t floor, int32_t piece) {
    // Unlike the tile name, nothing is clamped: floor 2 and piece 4 end in _b2_4, and a value
    // outside the atlas ends up as a placeholder in Sprite.
    return "mantle_" + std::string(engine::ToString(theme)) + "_b" + std::to_string(floor) + "_" +
           std::to_string(piece);
}

std::string BattleArt::SubMantleName(ThemeKind theme, int32_t floor) {
    // Shares the prefix of the cover pieces but ends in _sub, so floor 3 gives a name ending in
    // _b3_sub.
    return "mantle_" + std::string(engine::ToString(theme)) + "_b" + std::to_string(floor) + "_sub";
}
