// SpriteAtlas: the sprites of one atlas file, assets/Sprites/<atlas>.json, by name.
//
// {
//   "pixelsPerUnit": 100,
//   "sprites": {
//     "icon_gold": { "image": "icons.png", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5], "border": [0, 0, 0,
//     0] }, "icon_warning": { "placeholder": { "shape": "circle", "size": [96, 96], "fill": "#f0c030",
//                                        "outline": "#6a4a00", "outlineWidth": 4, "label": "!" } }
//   }
// }
// "image" is a picture beside the atlas file (no absolute paths, no ".."); "rect" is x, y, width,
// height in its pixels, y from the top row (the whole picture when left out); "border" is left,
// bottom, right, top. A placeholder takes "shape", "size", "fill", "outline", "outlineWidth",
// "radius", "shade", "label" and "labelColor", and may have a "border" too. A bad entry is logged
// and left out; the rest of the atlas loads.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}

    // The atlas named after the file's stem; nullopt (logged) when the file is missing or not JSON.
    static std::optional<SpriteAtlas> LoadFile(const std::filesystem::path& file);
    // Pictures are looked for in `folder`.
    static SpriteAtlas FromJson(std::string name, const nlohmann::ordered_json& json,
                                const std::filesystem::path& folder);

    const std::string& Name() const { return name_; }
    // Null when the atlas has no sprite of that name.
    SpritePtr Get(std::string_view name) const;
    const std::vector<std::string>& SpriteNames() const { return order_; }
    size_t Count() const { return order_.size(); }
    // Adds or replaces a sprite under its own name.
    void Add(SpritePtr sprite);

private:
    std::string name_;
    std::map<std::string, SpritePtr, std::less<>> sprites_;
    std::vector<std::string> order_;
};

}  // namespace engine
