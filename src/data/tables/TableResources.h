// The pictures, skeletons and videos that table rows name, fetched from the run's sprite atlases and
// resource caches. Each gives none once the application is quitting and those managers are gone.
#pragma once

#include <memory>
#include <string_view>

#include "app/DynamicResMan.h"
#include "app/VideoClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/skeleton/SkeletonData.h"

namespace Tables::TableResources {

// One of the atlas getters of DynamicResMan (GetCard, GetChapter, ...).
using SpriteGetter = engine::SpritePtr (DynamicResMan::*)(std::string_view) const;

// The named sprite of that getter's atlas; a name the atlas lacks is logged by the getter.
engine::SpritePtr Sprite(SpriteGetter getter, std::string_view spriteName);
// Skeleton data `name` in the resource folder `path`, loaded once and kept by name.
std::shared_ptr<const engine::SkeletonData> Skeleton(std::string_view path, std::string_view name);
// The video clip of that name from the video folder, looked up once and kept.
VideoClipPtr Video(std::string_view videoName);

}  // namespace Tables::TableResources
