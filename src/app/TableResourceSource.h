// TableResourceSource: the table rows' resource loader of a run: sprites from DynamicResMan's
// atlases, skeletons and videos from ResourceMan's caches.
#pragma once

#include "data/tables/TableResources.h"

class TableResourceSource : public Tables::TableResourceLoader {
public:
    // Puts it on Port<Tables::TableResourceLoader> for this run.
    static void Install();

    // Each gives none once the application is quitting and its manager is gone.
    engine::SpritePtr Sprite(Tables::SpriteAtlasKind atlas, std::string_view spriteName) const override;
    std::shared_ptr<const engine::SkeletonData> Skeleton(std::string_view path,
                                                         std::string_view name) const override;
    VideoClipPtr Video(std::string_view videoName) const override;
};
