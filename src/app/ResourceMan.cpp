// Templates by object name, and the skeleton-data and video caches.
#include "app/ResourceMan.h"

#include <system_error>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"

namespace {

// Gives the part after the last slash, so "Prefabs/Fx/Hit" gives "Hit", and a name without a slash
// comes back whole. The result is a view into the caller's text and must not outlive it.
std::string_view LastPart(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The registered template names under the folder, subfolders included, in registration order.
std::vector<std::string> NamesUnder(std::string_view folder) {
    // The closing slash keeps sibling folders out: "Prefabs/" does not match "PrefabsOld/Hit".
    const std::string prefix = StringEx::AddSlash(folder);
    std::vector<std::string> names;
    for (std::string& name : engine::Templates::Get().Names()) {
        // The strict size test drops a name equal to the prefix itself, which would leave an empty
        // object name.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(std::move(name));
    }
    return names;
}

// A clip name is one plain file name: no folders, nothing that climbs out of "Videos".
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

void ResourceMan::LoadAll() {
    LoadAllPrefabs(PrefabsFolder);
}

int32_t ResourceMan::LoadAllPrefabs(std::string_view folder) {
    int32_t added = 0;
    for (const std::string& templateName : NamesUnder(folder)) {
        engine::Object* prefab = engine::Templates::Get().Load(templateName);
        // A failed template is logged and skipped without storing its name, so GetPrefabSafe can
        // still try that name later.
        if (prefab == nullptr) {
            LogEx::E(Log::Resources, "Check Resource Folder Name : " + std::string(folder));
            continue;
        }
        const std::string objectName(LastPart(templateName));
        auto it = _prefabs.find(objectName);
        if (it != _prefabs.end()) {
            // Meeting the same object again, as when a folder is loaded twice, is silent and not
            // counted; only a different object under a kept name is logged.
            if (it->second.Get() != prefab) {
                LogEx::E(Log::Resources, "two templates are named {0}; {1} is left out", objectName,
                         templateName);
            }
            continue;
        }
        _prefabs.emplace(objectName, engine::Ref<engine::Object>(prefab));
        ++added;
    }
    return added;
}

engine::Object* ResourceMan::GetPrefab(std::string_view name) {
    auto it = _prefabs.find(name);
    if (it == _prefabs.end()) {
        LogEx::E(Log::to, "리소스 로드가 아직 안된 프리팹입니다 " + std::string(name));
        return nullptr;
    }
    // A name that GetPrefabSafe kept as none is found here too, so the result can be none without
    // a log line.
    return it->second.Get();
}

// The key is the name alone: once "Hit" is kept, a call with another path still gets the first
// result, and the path is not looked at.
engine::Object* ResourceMan::GetPrefabSafe(std::string_view name, std::string_view path) {
    auto it = _prefabs.find(name);
    if (it != _prefabs.end()) return it->second.Get();
    // Unknown names are logged by the template store.
    engine::Object* prefab = engine::Templates::Get().Load(StringEx::AddSlash(path) + std::string(name));
    _prefabs.emplace(std::string(name), engine::Ref<engine::Object>(prefab));
    return prefab;
}

// Counts templates, not object names: "A/Hit" and "B/Hit" count as two here, while LoadAllPrefabs
// would keep only one. Each template is loaded to find out, but nothing is added to the kept ones.
int32_t ResourceMan::GetResPrefabsCount(std::string_view folder) {
    int32_t count = 0;
    for (const std::string& templateName : NamesUnder(folder)) {
        if (engine::Templates::Get().Load(templateName) != nullptr) ++count;
    }
    return count;
}

// As with GetPrefabSafe, the path matters only on the first request for a name.
std::shared_ptr<const engine::SkeletonData> ResourceMan::GetSkeletonData(std::string_view path,
                                                                         std::string_view skeletonDataName) {
    auto it = _skeletonDatas.find(skeletonDataName);
    if (it != _skeletonDatas.end()) return it->second;
    const std::string resourcePath = StringEx::AddSlash(path) + std::string(skeletonDataName);
    std::shared_ptr<const engine::SkeletonData> data;
    auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) {
        LogEx::E(Log::Resources, "skeleton data {0} cannot be loaded: {1}", resourcePath, json.Error());
    } else {
        std::string error;
        data = engine::SkeletonData::FromJson(*json, std::string(skeletonDataName), &error);
        if (!data) LogEx::E(Log::Resources, "skeleton data {0} cannot be used: {1}", resourcePath, error);
    }
    // Stored even when loading or parsing failed, so the error is logged once and later requests
    // get none without reading again.
    _skeletonDatas.emplace(std::string(skeletonDataName), data);
    return data;
}

VideoClipPtr ResourceMan::GetVideoClip(std::string_view videoName) {
    auto it = _videos.find(videoName);
    if (it != _videos.end()) return it->second;
    VideoClipPtr clip;
    if (!IsPlainName(videoName)) {
        LogEx::E(Log::Resources, "{0} is not a video clip name", videoName);
    } else {
        const std::filesystem::path folder = engine::Resources::Root() / viedoPath;
        std::error_code error;
        std::filesystem::path found;
        // The error code overloads report a missing or unreadable folder through the code instead
        // of throwing, and the loop then ends. The match is on the stem, so "intro" finds
        // "intro.mp4" but not "intro.a.mp4", whose stem is "intro.a".
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            // The first in name order, so "clip.mp4" beside "clip.webm" always gives the same file.
            if (entry->is_regular_file(error) && entry->path().stem() == videoName &&
                (found.empty() || entry->path() < found)) {
                found = entry->path();
            }
        }
        if (!found.empty())
            clip = std::make_shared<const VideoClip>(VideoClip{std::string(videoName), found});
        if (!clip) LogEx::E(Log::Resources, "no video clip {0} in {1}", videoName, viedoPath);
    }
    // Refused and unfound names are stored as none as well, so a file put in the folder after the
    // first request is not picked up.
    _videos.emplace(std::string(videoName), clip);
    return clip;
}
