// Table rows' resources through the installed loader.
#include "data/tables/TableResources.h"

#include "foundation/Port.h"

namespace Tables::TableResources {

// Passes each request for a sprite, skeleton or video to the loader installed in the port. Nothing
// is cached or checked here, so callers must be ready for a null result.
engine::SpritePtr Sprite(Atlas atlas, std::string_view spriteName) {
    return Port<TableResourceLoader>::In().Sprite(atlas, spriteName);
}

std::shared_ptr<const engine::SkeletonData> Skeleton(std::string_view path, std::string_view name) {
    return Port<TableResourceLoader>::In().Skeleton(path, name);
}

VideoClipPtr Video(std::string_view videoName) {
    return Port<TableResourceLoader>::In().Video(videoName);
}

}  // namespace Tables::TableResources
