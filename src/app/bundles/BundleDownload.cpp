// Fetching bundle files from the cache, the built-in data folder or HTTPS.
#include "app/bundles/BundleDownload.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "app/bundles/AssetBundle.h"
#include "app/bundles/BundleCache.h"
#include "engine/io/Resources.h"
#include "foundation/LogEx.h"

namespace AssetBundles {
namespace {

constexpr std::string_view kFileScheme = "file://";

// The prefix must be given in lower case, because the text alone is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The file a "file://" address names when it lies inside the asset root, else nullopt.
std::optional<std::filesystem::path> BuiltInFile(const std::string& address) {
    if (!StartsWithNoCase(address, kFileScheme)) return std::nullopt;
    std::error_code code;
    const std::filesystem::path root = std::filesystem::weakly_canonical(engine::Resources::Root(), code);
    if (code) return std::nullopt;
    const std::filesystem::path file =
        std::filesystem::weakly_canonical(std::filesystem::path(address.substr(kFileScheme.size())), code);
    if (code) return std::nullopt;
    // Compared part by part after resolving "..", links and the like.
    auto filePart = file.begin();
    for (auto rootPart = root.begin(); rootPart != root.end(); ++rootPart, ++filePart) {
        if (rootPart->empty()) continue;  // a trailing separator
        // Whole parts are compared because a plain string prefix would let a sibling through: with
        // the root "/game/data", the file "/game/data2/x" differs at "data2" and is refused.
        if (filePart == file.end() || *filePart != *rootPart) return std::nullopt;
    }
    return file;
}

}  // namespace

bool BundleDownload::IsAllowedAddress(const std::string& address) {
    if (StartsWithNoCase(address, kFileScheme)) return BuiltInFile(address).has_value();
    return StartsWithNoCase(address, "https://") && engine::Http::IsAllowedUrl(address);
}

std::string BundleDownload::SafeAddress(const std::string& address) {
    if (StartsWithNoCase(address, kFileScheme)) {
        const size_t slash = address.find_last_of('/');
        return address.substr(0, slash == std::string::npos ? address.size() : slash);
    }
    return engine::Http::Origin(address);
}

// Failures are reported through the returned object, which is not null. Apart from a pending HTTP
// request, the download is already done on return, so callers should look at IsDone before
// waiting.
std::shared_ptr<BundleDownload> BundleDownload::Start(std::string address, std::string hash) {
    auto download = std::make_shared<BundleDownload>();
    download->address_ = std::move(address);
    download->hash_ = std::move(hash);
    if (!IsAllowedAddress(download->address_)) {
        download->Finish(false, "only https addresses (or the app's own data folder) are downloaded");
        return download;
    }
    if (!download->hash_.empty()) {
        std::string error;
        if (std::optional<std::string> cached =
                BundleCache::Read(download->address_, download->hash_, error)) {
            download->fromCache_ = true;
            download->Finish(true, std::move(*cached));
            return download;
        }
        // A plain miss leaves the error empty; text here means that a stored file was found bad
        // and deleted.
        if (!error.empty())
            LogEx::W(Log::Asset, "{0}: {1}; it is downloaded again", SafeAddress(download->address_), error);
    }
    if (StartsWithNoCase(download->address_, kFileScheme)) {
        download->ReadBuiltIn();
        return download;
    }
    engine::Http* http = engine::Http::Current();
    if (http == nullptr) {
        download->Finish(false, "no HTTP client");
        return download;
    }
    // The callback holds a weak reference, so a pending request does not keep the download alive;
    // dropping the last owner runs the destructor, which cancels the request.
    std::weak_ptr<BundleDownload> weak = download;
    download->http_ = http;
    download->request_ = http->Get(download->address_, nullptr, [weak](const engine::HttpResult& result) {
        const std::shared_ptr<BundleDownload> live = weak.lock();
        if (!live) return;
        // Zero means that nothing is pending, so the destructor does not cancel a request that has
        // ended.
        live->request_ = 0;
        live->Finish(result.ok, result.ok ? result.body : result.error);
    });
    return download;
}

BundleDownload::~BundleDownload() {
    // A client destroyed meanwhile is no longer the current one, and is left alone.
    if (request_ != 0 && engine::Http::Current() == http_) http_->Cancel(request_);
}

void BundleDownload::ReadBuiltIn() {
    const std::optional<std::filesystem::path> file = BuiltInFile(address_);
    std::error_code code;
    if (!file || !std::filesystem::is_regular_file(*file, code)) {
        Finish(false, "no such file in the app's data folder");
        return;
    }
    // Checked before reading, so an oversized file is not loaded. The size call stands first
    // because it sets the code tested after it.
    if (std::filesystem::file_size(*file, code) > AssetBundle::kMaxBytes || code) {
        Finish(false, "the file is too large for a bundle");
        return;
    }
    std::ifstream in(*file, std::ios::binary);
    // Braces are needed: with parentheses this line would declare a function instead of a string.
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Finish(false, "the file cannot be read");
        return;
    }
    Finish(true, std::move(bytes));
}

void BundleDownload::Finish(bool ok, std::string bytesOrError) {
    done_ = true;
    ok_ = ok;
    if (ok) {
        bytes_ = std::move(bytesOrError);
    } else {
        error_ = std::move(bytesOrError);
    }
}

}  // namespace AssetBundles
