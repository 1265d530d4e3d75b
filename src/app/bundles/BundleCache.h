// AssetBundles::BundleCache: verified bundle files kept in the data folder's "BundleCache" folder,
// one file per bundle address and version: "<SHA-256 of the address>-<content hash>.bundle".
// File names are made of digests only, never of names from a manifest, so no entry can name a
// file outside the folder; a stored file that no longer matches its hash is deleted when read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace AssetBundles {

class BundleCache {
public:
    static std::filesystem::path Folder();
    // The lower-case hex SHA-256 of the bytes.
    static std::string Sha256Hex(std::string_view bytes);

    // Whether the version of the address with that hash is stored (read checks it again).
    static bool IsCached(std::string_view address, std::string_view hash);
    // The stored bytes when they still match the hash; a stored file that does not is deleted and
    // reported in error. nullopt with an empty error when nothing is stored.
    static std::optional<std::string> Read(std::string_view address, std::string_view hash,
                                           std::string& error);
    // Stores the bytes, which the caller has checked against the hash, and deletes the address's
    // other versions. False, with the reason, when the file cannot be written.
    static bool Store(std::string_view address, std::string_view hash, std::string_view bytes,
                      std::string& error);
    static void Remove(std::string_view address, std::string_view hash);

private:
    static std::optional<std::filesystem::path> FileOf(std::string_view address, std::string_view hash);
};

}  // namespace AssetBundles
