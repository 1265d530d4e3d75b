// JsonAssetCache: assets read from a JSON resource once per file and shared after that
// (skeletons, animator controllers). A file that cannot be used is logged under the asset's label
// and gives null; it is tried again at the next load.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace engine {

template <class T>
class JsonAssetCache {
public:
    using Ptr = std::shared_ptr<const T>;
    // Builds the asset from the file's JSON: null with `error` set when it cannot, and the smaller
    // faults it skipped in `warnings`.
    using Parse =
        std::function<Ptr(const Json& json, std::string* error, std::vector<std::string>* warnings)>;

    // The asset of `resourcePath`, read through `parse` the first time. `label` names it in the log
    // lines ("skeleton \"Hero\"").
    Ptr Load(const std::string& resourcePath, const std::string& label, const Parse& parse) {
        std::optional<std::filesystem::path> file = Resources::FileOf(resourcePath);
        if (!file) {
            Log::Error(label + ": not a valid resource name");
            return nullptr;
        }
        // Keyed by file, so two spellings of one resource share an entry.
        const std::string key = file->string();
        if (auto it = assets_.find(key); it != assets_.end()) return it->second;
        ResourceResult<Json> json = Resources::LoadJson(resourcePath);
        if (!json) {
            Log::Error(label + ": " + json.Error());
            return nullptr;
        }
        std::string error;
        std::vector<std::string> warnings;
        Ptr asset = parse(*json, &error, &warnings);
        for (const std::string& warning : warnings)
            Log::Warning(label + ": " + warning);
        if (!asset) {
            Log::Error(label + ": " + error);
            return nullptr;
        }
        assets_[key] = asset;
        return asset;
    }

    void Clear() { assets_.clear(); }

private:
    std::unordered_map<std::string, Ptr> assets_;
};

}  // namespace engine
