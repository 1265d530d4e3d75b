// Table rows' resources through the run's managers.
#include "data/tables/TableResources.h"

#include "app/ResourceMan.h"

namespace Tables::TableResources {

engine::SpritePtr Sprite(SpriteGetter getter, std::string_view spriteName) {
    const DynamicResMan* atlases = DynamicResMan::In();
    return atlases != nullptr ? (atlases->*getter)(spriteName) : nullptr;
}

std::shared_ptr<const engine::SkeletonData> Skeleton(std::string_view path, std::string_view name) {
    ResourceMan* resources = ResourceMan::In();
    return resources != nullptr ? resources->GetSkeletonData(path, name) : nullptr;
}

VideoClipPtr Video(std::string_view videoName) {
    ResourceMan* resources = ResourceMan::In();
    return resources != nullptr ? resources->GetVideoClip(videoName) : nullptr;
}

}  // namespace Tables::TableResources
