// The verified bundle cache in the data folder.
#include "app/bundles/BundleCache.h"

#include <openssl/evp.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "app/bundles/AssetBundle.h"
#include "engine/base/DataFolder.h"

namespace AssetBundles {
namespace {

// Keeps bundle files on disk under names built from two digests, the address's and the content's.
// FileOf builds that path for the other operations and gives nullopt for a hash that is not 64
// lower-case hex digits, so such a hash is not looked up, written or deleted. Read recomputes the
// digest of what it loads, while Store relies on its caller's check, writes a side file, renames
// it into place and then clears out other versions of the address. Upper-case digits are refused
// because Sha256Hex writes lower case and the comparison is exact.
bool IsHexHash(std::string_view hash) {
    if (hash.size() != 64) return false;
    for (char c : hash) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'a' && c <= 'f')) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path BundleCache::Folder() {
    return engine::DataFolder::Path() / "BundleCache";
}

std::string BundleCache::Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};  // matches no hash, so nothing unchecked is ever taken
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::optional<std::filesystem::path> BundleCache::FileOf(std::string_view address, std::string_view hash) {
    if (!IsHexHash(hash)) return std::nullopt;
    return Folder() / (Sha256Hex(address) + "-" + std::string(hash) + ".bundle");
}

bool BundleCache::IsCached(std::string_view address, std::string_view hash) {
    const std::optional<std::filesystem::path> file = FileOf(address, hash);
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

std::optional<std::string> BundleCache::Read(std::string_view address, std::string_view hash,
                                             std::string& error) {
    error.clear();
    const std::optional<std::filesystem::path> file = FileOf(address, hash);
    std::error_code code;
    if (!file || !std::filesystem::is_regular_file(*file, code)) return std::nullopt;
    const auto size = std::filesystem::file_size(*file, code);
    std::string bytes;
    // The size is checked before loading, so an oversized file is not pulled into memory; the test
    // after this block then deletes it.
    if (!code && size <= AssetBundle::kMaxBytes) {
        std::ifstream in(*file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) code = std::make_error_code(std::errc::io_error);
    }
    // An empty digest from a failed Sha256Hex also lands here, since FileOf has already required
    // 64 characters in hash.
    if (code || size > AssetBundle::kMaxBytes || Sha256Hex(bytes) != hash) {
        std::filesystem::remove(*file, code);
        error = "the cached copy failed its hash check and was deleted";
        return std::nullopt;
    }
    return bytes;
}

bool BundleCache::Store(std::string_view address, std::string_view hash, std::string_view bytes,
                        std::string& error) {
    const std::optional<std::filesystem::path> file = FileOf(address, hash);
    if (!file) {
        error = "no SHA-256 hash to store the bundle under";
        return false;
    }
    std::error_code code;
    // The result is not looked at here: without the folder the side file cannot be opened, and the
    // stream check below reports it.
    std::filesystem::create_directories(Folder(), code);
    // Written beside it first, so a half-written file never carries a cache name.
    std::filesystem::path partial = *file;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last buffered bytes, so a full disk shows up in the stream state
        // before the rename.
        out.close();
        if (!out) {
            std::filesystem::remove(partial, code);
            error = "the cache file cannot be written";
            return false;
        }
    }
    // Both names are in one folder, so the rename replaces an existing file of that name in one
    // step without copying.
    std::filesystem::rename(partial, *file, code);
    if (code) {
        std::filesystem::remove(partial, code);
        error = "the cache file cannot be written";
        return false;
    }
    // Older versions of the same address are of no more use.
    const std::string prefix = Sha256Hex(address) + "-";
    const std::string keep = file->filename().string();
    for (std::filesystem::directory_iterator entry(Folder(), code), end; !code && entry != end;
         entry.increment(code)) {
        const std::string name = entry->path().filename().string();
        // The prefix also matches a ".part" file left over from an interrupted Store of this
        // address, which is removed along with the old versions.
        if (name != keep && name.starts_with(prefix)) {
            // A separate code, because an error in the loop's own code would end the walk at the
            // first file that cannot be deleted.
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
    return true;
}

void BundleCache::Remove(std::string_view address, std::string_view hash) {
    if (const std::optional<std::filesystem::path> file = FileOf(address, hash)) {
        std::error_code code;
        std::filesystem::remove(*file, code);
    }
}

}  // namespace AssetBundles
