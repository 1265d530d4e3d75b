// Atlas files: parsing, checking and building the sprites.
#include "engine/render/SpriteAtlas.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/PlaceholderRecipe.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Gives a value only for an array of exactly `count` numbers, so callers can index the result
// without checking its length.
std::optional<std::vector<float>> Numbers(const Json& value, size_t count) {
    if (!value.is_array() || value.size() != count) return std::nullopt;
    std::vector<float> out;
    for (const Json& item : value) {
        if (!item.is_number()) return std::nullopt;
        out.push_back(item.get<float>());
    }
    return out;
}

// A picture path inside the atlas folder: relative, without "..".
std::optional<std::filesystem::path> SafeRelative(const std::string& text) {
    std::filesystem::path path(text);
    // Absolute alone is not enough: on Windows "C:a.png" has a root name and "/a.png" a root
    // directory, yet neither is absolute, and joining either to the folder could replace part or
    // all of it.
    if (text.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return std::nullopt;
    // Compared part by part, so "a..b.png" passes while "a/../b.png" is refused.
    for (const auto& part : path) {
        if (part == "..") return std::nullopt;
    }
    return path;
}

// A missing key and a bad value both give nullopt, but only the bad value is logged; the caller
// then leaves the recipe's own colour in place.
std::optional<Color> ColorField(const Json& object, const char* key, const std::string& where) {
    // Must come before the look-up: operator[] on a const JSON object requires the key to exist.
    if (!object.contains(key)) return std::nullopt;
    const Json& value = object[key];
    if (value.is_string()) {
        if (auto color = Color::Parse(value.get<std::string>())) return color;
    }
    Log::Warning(where + ": \"" + key + "\" is not a colour; the default is used");
    return std::nullopt;
}

// Fails only when the value is not an object. A bad field keeps the recipe's default: shape, size
// and colours log a warning, while the remaining fields are passed over silently when their type
// is wrong.
std::optional<PlaceholderRecipe> ParseRecipe(const Json& json, const std::string& where) {
    if (!json.is_object()) return std::nullopt;
    PlaceholderRecipe recipe;
    if (json.contains("shape")) {
        auto shape = json["shape"].is_string() ? ParsePlaceholderShape(json["shape"].get<std::string>())
                                               : std::nullopt;
        if (!shape) {
            Log::Warning(where + ": unknown placeholder shape; a round rectangle is drawn");
        } else {
            recipe.shape = *shape;
        }
    }
    if (json.contains("size")) {
        auto size = Numbers(json["size"], 2);
        // Checked while still floats, so a huge number is refused before the cast to int. The cast
        // drops fractions: 64.9 becomes 64.
        if (!size || (*size)[0] < 1 || (*size)[1] < 1 || (*size)[0] > 2048 || (*size)[1] > 2048) {
            Log::Warning(where + ": \"size\" must be two numbers 1..2048; 64 x 64 is used");
        } else {
            recipe.size = {static_cast<int>((*size)[0]), static_cast<int>((*size)[1])};
        }
    }
    if (auto c = ColorField(json, "fill", where)) recipe.fill = *c;
    if (auto c = ColorField(json, "outline", where)) recipe.outline = *c;
    if (auto c = ColorField(json, "labelColor", where)) recipe.labelColor = *c;
    if (json.contains("outlineWidth") && json["outlineWidth"].is_number()) {
        // A negative width counts as 0, and so does a negative radius below.
        recipe.outlineWidth = std::max(0.0f, json["outlineWidth"].get<float>());
    }
    if (json.contains("radius") && json["radius"].is_number()) {
        recipe.cornerRadius = std::max(0.0f, json["radius"].get<float>());
    }
    if (json.contains("shade") && json["shade"].is_boolean()) recipe.shade = json["shade"].get<bool>();
    if (json.contains("label") && json["label"].is_string()) recipe.label = json["label"].get<std::string>();
    return recipe;
}

}  // namespace

std::optional<SpriteAtlas> SpriteAtlas::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("sprite atlas " + file.string() + " cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off; a syntax error gives a discarded value, which is
    // tested next.
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("sprite atlas " + file.string() + " is not a JSON object");
        return std::nullopt;
    }
    // For "ui.json" the atlas is called "ui", and its pictures are looked for in the folder that
    // holds the file.
    return FromJson(file.stem().string(), json, file.parent_path());
}

// Each entry either adds one sprite or is logged and skipped. A bad border, pivot or
// pixels-per-unit value only falls back to its default, and without a "sprites" object the atlas
// comes back empty.
SpriteAtlas SpriteAtlas::FromJson(std::string name, const Json& json, const std::filesystem::path& folder) {
    SpriteAtlas atlas(std::move(name));
    float ppu = 100.0f;
    if (json.contains("pixelsPerUnit")) {
        if (json["pixelsPerUnit"].is_number() && json["pixelsPerUnit"].get<float>() > 0) {
            ppu = json["pixelsPerUnit"].get<float>();
        } else {
            Log::Warning("sprite atlas " + atlas.name_ + ": \"pixelsPerUnit\" must be above 0; 100 is used");
        }
    }
    if (!json.contains("sprites") || !json["sprites"].is_object()) {
        Log::Warning("sprite atlas " + atlas.name_ + " has no \"sprites\" object");
        return atlas;
    }
    // One source per picture path, so sprites cut from the same picture share it. The map lives
    // only for this call; afterwards the sprites hold the sources.
    std::map<std::string, std::shared_ptr<const TextureSource>> pictures;
    for (const auto& [spriteName, entry] : json["sprites"].items()) {
        const std::string where = "sprite atlas " + atlas.name_ + ", sprite " + spriteName;
        if (!entry.is_object()) {
            Log::Warning(where + " is not an object; left out");
            continue;
        }
        SpriteBorder border;
        if (entry.contains("border")) {
            auto b = Numbers(entry["border"], 4);
            // Numbers has fixed the length at four, so the indexing is valid once `b` holds a
            // value.
            if (!b || (*b)[0] < 0 || (*b)[1] < 0 || (*b)[2] < 0 || (*b)[3] < 0) {
                Log::Warning(where + ": \"border\" must be four numbers of at least 0; no border is used");
            } else {
                border = {(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
            }
        }
        glm::vec2 pivot(0.5f);
        if (entry.contains("pivot")) {
            auto p = Numbers(entry["pivot"], 2);
            if (!p) {
                Log::Warning(where + ": \"pivot\" must be two numbers; the centre is used");
            } else {
                pivot = {(*p)[0], (*p)[1]};
            }
        }

        // Tested before "image", so an entry that has both is drawn as a placeholder.
        if (entry.contains("placeholder")) {
            auto recipe = ParseRecipe(entry["placeholder"], where);
            if (!recipe) {
                Log::Warning(where + ": \"placeholder\" is not an object; left out");
                continue;
            }
            // FromPlaceholder always centres the pivot, so this sprite serves only to supply the
            // texture and rectangle for a second one that carries the entry's pivot.
            auto sprite = Sprite::FromPlaceholder(spriteName, *recipe, border, ppu);
            atlas.Add(std::make_shared<const Sprite>(spriteName, sprite->TexturePtr(), sprite->TextureRect(),
                                                     pivot, border, ppu));
            continue;
        }
        if (!entry.contains("image") || !entry["image"].is_string()) {
            Log::Warning(where + " names neither an \"image\" nor a \"placeholder\"; left out");
            continue;
        }
        const std::string imageText = entry["image"].get<std::string>();
        auto relative = SafeRelative(imageText);
        if (!relative) {
            Log::Warning(where + ": the picture path \"" + imageText +
                         "\" must stay inside the atlas folder; left out");
            continue;
        }
        // A reference to the map's slot: it is null the first time a path is seen, and the next
        // line fills it for later entries.
        auto& source = pictures[relative->generic_string()];
        if (!source) source = std::make_shared<FileTextureSource>(folder / *relative);
        Rect rect;
        if (entry.contains("rect")) {
            auto r = Numbers(entry["rect"], 4);
            // The corner may be 0 but the width and height may not, so 0, 0, 64, 64 is accepted
            // and 0, 0, 0, 64 is left out.
            if (!r || (*r)[0] < 0 || (*r)[1] < 0 || (*r)[2] <= 0 || (*r)[3] <= 0) {
                Log::Warning(where + ": \"rect\" must be x, y, width, height with a positive size; left out");
                continue;
            }
            rect = {(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
        } else {
            // Without a "rect" the sprite covers the whole picture, so its size is needed now; a
            // size that is not positive leaves the entry out.
            glm::ivec2 size = source->Size();
            if (size.x <= 0 || size.y <= 0) {
                Log::Warning(where + ": the picture " + imageText + " cannot be read; left out");
                continue;
            }
            rect = {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
        }
        atlas.Add(std::make_shared<const Sprite>(spriteName, source, rect, pivot, border, ppu));
    }
    return atlas;
}

// The map's std::less<> lets it search by string_view without building a std::string.
SpritePtr SpriteAtlas::Get(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

// Null is ignored, since the key is read from the sprite itself.
void SpriteAtlas::Add(SpritePtr sprite) {
    if (!sprite) return;
    auto [it, inserted] = sprites_.insert_or_assign(sprite->Name(), sprite);
    // Only a new name is appended; a replaced sprite keeps its first place. Adding a, b and a
    // again leaves the order a, b with the newer a.
    if (inserted) order_.push_back(it->first);
}

}  // namespace engine
