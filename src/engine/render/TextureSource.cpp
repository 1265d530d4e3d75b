// Texture sources: ids, and picture files loaded on demand.
#include "engine/render/TextureSource.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {
// Numbers texture sources from one shared counter and loads picture files on demand; a file source
// remembers its size and a failed load, so neither is worked out twice.
std::atomic<uint64_t> nextTextureId{1};
}

// Relaxed order is enough, since ids only have to differ.
TextureSource::TextureSource() : id_(nextTextureId.fetch_add(1, std::memory_order_relaxed)) {}

FileTextureSource::FileTextureSource(std::filesystem::path path, std::optional<glm::ivec2> knownSize)
    : path_(std::move(path)), size_(knownSize) {}

glm::ivec2 FileTextureSource::Size() const {
    if (!size_) {
        auto image = Load();
        // A failed load is stored as (0, 0), so later calls do not load again.
        size_ = image ? glm::ivec2(image->Width(), image->Height()) : glm::ivec2(0);
    }
    return *size_;
}

std::optional<Bitmap> FileTextureSource::Load() const {
    if (failed_) return std::nullopt;
    std::string error;
    auto image = Bitmap::Load(path_, &error);
    if (!image) {
        failed_ = true;
        Log::Error("cannot load picture " + error);
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
