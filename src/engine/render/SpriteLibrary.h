// SpriteLibrary: every sprite atlas of the game, loaded from a folder of atlas files, with look-ups
// by atlas and sprite name. A look-up that misses returns null; the caller decides how to report it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace engine {

class SpriteLibrary {
public:
    // Loads every "*.json" in the folder, in name order. A missing folder loads nothing (logged).
    void LoadFolder(const std::filesystem::path& folder);
    // Adds or replaces an atlas under its name.
    void Add(SpriteAtlas atlas);

    const SpriteAtlas* Atlas(std::string_view name) const;
    SpritePtr Get(std::string_view atlas, std::string_view sprite) const;
    // The first atlas, in load order, that holds the name.
    SpritePtr Find(std::string_view sprite) const;
    size_t AtlasCount() const { return atlases_.size(); }

    // The current view's library, or null when no view exists.
    static SpriteLibrary* Current();

private:
    std::vector<SpriteAtlas> atlases_;
};

}  // namespace engine
