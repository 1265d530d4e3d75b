// The pictures, skeletons and videos that table rows name, fetched through the resource loader the
// frontend installs at set-up (Port<Tables::TableResourceLoader>) from the run's sprite atlases and
// resource caches. Without it, or once the application is quitting and those caches are gone,
// each gives none.
#pragma once

#include <memory>
#include <string_view>

#include "app/VideoClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/skeleton/SkeletonData.h"

namespace Tables {

// The run's sprite atlases, one per picture family, in the order of the frontend's atlas list.
enum class SpriteAtlasKind {
    cards,
    lobby,
    icons,
    skillIcons,
    store,
    itemBox,
    stage,
    chapters,
    tutorial,
    common,
    monsters,
    pvp,
    stat,
    trapPass,
    research,
};

// Where table rows get their resources; the default has none to give.
class TableResourceLoader {
public:
    virtual ~TableResourceLoader() = default;
    // The named sprite of that atlas; a name the atlas lacks is logged by the loader.
    virtual engine::SpritePtr Sprite(SpriteAtlasKind atlas, std::string_view spriteName) const {
        (void)atlas;
        (void)spriteName;
        return nullptr;
    }
    virtual std::shared_ptr<const engine::SkeletonData> Skeleton(std::string_view path,
                                                                 std::string_view name) const {
        (void)path;
        (void)name;
        return nullptr;
    }
    virtual VideoClipPtr Video(std::string_view videoName) const {
        (void)videoName;
        return nullptr;
    }
};

namespace TableResources {

using Atlas = SpriteAtlasKind;

// The named sprite of that atlas; a name the atlas lacks is logged.
engine::SpritePtr Sprite(Atlas atlas, std::string_view spriteName);
// Skeleton data `name` in the resource folder `path`, loaded once and kept by name.
std::shared_ptr<const engine::SkeletonData> Skeleton(std::string_view path, std::string_view name);
// The video clip of that name from the video folder, looked up once and kept.
VideoClipPtr Video(std::string_view videoName);

}  // namespace TableResources
}  // namespace Tables
