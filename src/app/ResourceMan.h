// ResourceMan: the game's templates by object name, gathered once at boot from the templates
// registered under "Prefabs/", plus the skeleton data and video clips loaded on first request.
// A name is an exact key; a name whose load gave nothing stays stored as none and is not tried again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/VideoClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/skeleton/SkeletonData.h"
#include "foundation/SingletonMono.h"

class ResourceMan : public SingletonMono<ResourceMan> {
public:
    static constexpr const char* PrefabsFolder = "Prefabs";
    static constexpr const char* viedoPath = "Videos";

    // LoadAllPrefabs("Prefabs").
    void LoadAll();
    // Builds every template registered under the folder (subfolders included) and keeps each
    // under its object name, the last part of the template name; returns how many were added. A
    // template that cannot be built writes "Check Resource Folder Name : <folder>"; a second
    // template with an object name already kept is an error and the first one stays.
    int32_t LoadAllPrefabs(std::string_view folder);
    // The kept template of that name; a name never kept writes "리소스 로드가 아직 안된 프리팹입니다 <name>"
    // and gives none (nothing is loaded).
    engine::Object* GetPrefab(std::string_view name);
    // The kept template; a name not kept yet is loaded as the template path + name (a "/" added
    // to the path unless it ends in one) and kept as it came out, none included.
    engine::Object* GetPrefabSafe(std::string_view name, std::string_view path);
    // The number of templates under the folder that can be built.
    int32_t GetResPrefabsCount(std::string_view folder);
    // Skeleton data by data name, loaded from path + name on the first request.
    std::shared_ptr<const engine::SkeletonData> GetSkeletonData(std::string_view path,
                                                                std::string_view skeletonDataName);
    // A video clip by name from "Videos", looked up on the first request.
    VideoClipPtr GetVideoClip(std::string_view videoName);

    ResourceMan() = default;
    ResourceMan(const ResourceMan&) = delete;
    ResourceMan& operator=(const ResourceMan&) = delete;

private:
    std::map<std::string, engine::Ref<engine::Object>, std::less<>> _prefabs;
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> _skeletonDatas;
    std::map<std::string, VideoClipPtr, std::less<>> _videos;
};
