// Loading atlas folders and finding sprites.
#include "engine/render/SpriteLibrary.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/View.h"

namespace engine {

// Fills a list of atlases from a folder and answers look-ups by walking that list from the front.
// Loading goes through Add, which keeps atlas names unique, and both sprite look-ups end in the
// atlas's own Get.
void SpriteLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Warning("no sprite atlas folder at " + folder.string());
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes the load order, and so the result of
    // Find, repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // A file that fails to load is skipped and the rest still load.
        if (auto atlas = SpriteAtlas::LoadFile(file)) Add(std::move(*atlas));
    }
}

void SpriteLibrary::Add(SpriteAtlas atlas) {
    for (SpriteAtlas& existing : atlases_) {
        if (existing.Name() == atlas.Name()) {
            // Replaced in place, so the atlas keeps its position in Find's search order.
            existing = std::move(atlas);
            return;
        }
    }
    atlases_.push_back(std::move(atlas));
}

// The pointer leads into the vector, so a later Add may leave it dangling.
const SpriteAtlas* SpriteLibrary::Atlas(std::string_view name) const {
    for (const SpriteAtlas& atlas : atlases_) {
        if (atlas.Name() == name) return &atlas;
    }
    return nullptr;
}

SpritePtr SpriteLibrary::Get(std::string_view atlas, std::string_view sprite) const {
    const SpriteAtlas* found = Atlas(atlas);
    return found ? found->Get(sprite) : nullptr;
}

// When two atlases hold the name, the one added earlier wins.
SpritePtr SpriteLibrary::Find(std::string_view sprite) const {
    for (const SpriteAtlas& atlas : atlases_) {
        if (auto found = atlas.Get(sprite)) return found;
    }
    return nullptr;
}

SpriteLibrary* SpriteLibrary::Current() {
    View* view = View::Current();
    return view ? &view->Sprites() : nullptr;
}

}  // namespace engine
