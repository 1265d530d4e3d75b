// AssetBundles::BundleDownload: fetching one bundle file: from the verified cache, from the app's
// own built-in data folder (a "file://" address inside the asset root), or over HTTPS. Any other
// address is refused: bundles are outside data and come only over checked connections.
#pragma once

#include <memory>
#include <string>

#include "engine/io/Http.h"

namespace AssetBundles {

class BundleDownload : public std::enable_shared_from_this<BundleDownload> {
public:
    // An empty hash fetches plainly (the manifest bundle) and keeps nothing in the cache; with a
    // hash the cached version is taken when it is there and still matches.
    static std::shared_ptr<BundleDownload> Start(std::string address, std::string hash);
    // A request still pending is cancelled.
    ~BundleDownload();
    BundleDownload(const BundleDownload&) = delete;
    BundleDownload& operator=(const BundleDownload&) = delete;

    // "https://host" or "file://" with the folder: what a log line may show of the address.
    static std::string SafeAddress(const std::string& address);
    static bool IsAllowedAddress(const std::string& address);

    const std::string& Address() const { return address_; }
    // The content hash it was asked for; empty for a plain fetch.
    const std::string& Hash() const { return hash_; }
    bool IsDone() const { return done_; }
    bool Ok() const { return ok_; }
    bool FromCache() const { return fromCache_; }
    // The client reports no partial progress: 0 while running, 1 once done.
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    const std::string& Bytes() const { return bytes_; }
    const std::string& Error() const { return error_; }

    BundleDownload() = default;

private:
    void Finish(bool ok, std::string bytesOrError);
    void ReadBuiltIn();

    std::string address_;
    std::string hash_;
    engine::Http* http_ = nullptr;
    engine::HttpRequestId request_ = 0;
    bool done_ = false;
    bool ok_ = false;
    bool fromCache_ = false;
    std::string bytes_;
    std::string error_;
};

}  // namespace AssetBundles
