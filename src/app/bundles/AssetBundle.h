// AssetBundles::AssetBundle: one bundle file, read into its assets and scenes.
//
// A bundle file is a UTF-8 JSON object (at most kMaxBytes):
//   {
//     "format": "deepvault-bundle", "version": 1,
//     "assets": {
//       "Intro.txt":           {"text": "any text"},
//       "AssetBundleManifest": {"json": {"bundles": {...}}},        kept as its JSON text
//       "Panel.prefab":        {"template": "Prefabs/UI/Panel"}
//     },
//     "scenes": {"Lobby": 2}
//   }
// Downloaded data carries no code: a template asset names a template registered in this build,
// and a scene names a build index of this build. Whether a bundle may be used at all is decided
// before it is read, by its content hash (see BundleCache.h).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/loader/Asset.h"
#include "engine/base/Dictionary.h"

namespace AssetBundles {

class AssetBundle {
public:
    static constexpr size_t kMaxBytes = 8 * 1024 * 1024;
    static constexpr int kVersion = 1;

    // The bundle in the bytes; null, with the reason in error, when they are no bundle file.
    static std::shared_ptr<const AssetBundle> Parse(std::string_view bytes, std::string& error);

    // The asset of that exact name when it is of the type asked for; null otherwise. A template
    // asset is looked up in the running build's templates (a missing one is logged).
    AssetPtr LoadAsset(std::string_view name, AssetType type) const;
    std::optional<int> SceneBuildIndex(std::string_view name) const;
    // Asset names in file order.
    std::vector<std::string> GetAllAssetNames() const;

private:
    struct Entry {
        std::string text;          // text and JSON assets
        std::string templateName;  // template assets
        bool isTemplate = false;
    };
    engine::Dictionary<std::string, Entry> assets_;
    engine::Dictionary<std::string, int> scenes_;
};

}  // namespace AssetBundles
