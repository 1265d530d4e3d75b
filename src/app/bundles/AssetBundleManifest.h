// AssetBundles::AssetBundleManifest: the list of every bundle with its content hash and its direct
// dependencies, read from the manifest bundle's asset "AssetBundleManifest":
//   {"bundles": {"ui.hd": {"hash": "<SHA-256 of the bundle file, 64 hex digits>",
//                          "dependencies": ["common"]}, ...}}
// A bundle name is at most 128 characters of lower-case letters, digits, "_", "-", "." and "/"
// (folders), with no empty, "." or ".." part; its first "." starts the variant ("ui.hd").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Dictionary.h"

namespace AssetBundles {

class AssetBundleManifest {
public:
    // The manifest in the text; null, with the reason in error, when any entry is unusable (a bad
    // name or hash, a dependency on a bundle it does not list).
    static std::shared_ptr<const AssetBundleManifest> Parse(std::string_view text, std::string& error);
    static bool IsValidBundleName(std::string_view name);

    // Bundle names in file order.
    std::vector<std::string> GetAllAssetBundles() const;
    // The bundles whose name has a variant, in file order.
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    // Direct and indirect dependencies, each once, nearest first; the bundle itself never.
    std::vector<std::string> GetAllDependencies(std::string_view name) const;
    // The lower-case hex hash, or nullopt for a bundle not listed.
    std::optional<std::string> GetAssetBundleHash(std::string_view name) const;

private:
    struct Entry {
        std::string hash;
        std::vector<std::string> dependencies;
    };
    engine::Dictionary<std::string, Entry> bundles_;
};

}  // namespace AssetBundles
