// HttpCurl: the real HTTP client on libcurl's multi interface, pumped once per frame on the main
// thread as a system of the events step; no worker thread. HTTPS peers and host names are always
// verified; only http and https are spoken, also across redirects (an https request never follows
// a redirect to plain http).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/io/Http.h"

namespace engine {

class HttpCurl : public Http, public FrameSystem {
public:
    // Registers with the runtime's events step; destroy it before the runtime.
    explicit HttpCurl(Runtime& runtime, HttpSettings settings = {});
    ~HttpCurl() override;
    HttpCurl(const HttpCurl&) = delete;
    HttpCurl& operator=(const HttpCurl&) = delete;

    HttpRequestId Get(std::string url, const Lifetime* owner, Callback done) override;
    bool Cancel(HttpRequestId id) override;
    size_t Pending() const override;

    // Settings apply to requests started afterwards.
    const HttpSettings& Settings() const { return settings_; }
    void SetSettings(const HttpSettings& settings) { settings_ = settings; }

    // Drives the transfers and delivers what has finished (the events step calls it).
    void Step(FramePhase phase) override;
    // Blocks up to this many milliseconds until a transfer has network activity or ends. For tests
    // and tools that must wait for the network between frames; the frame loop never calls it.
    void WaitForActivity(int milliseconds);

    struct Transfer;  // one request in flight (defined beside the pump)

private:
    void Finish(Transfer& transfer, HttpResult result);
    void Deliver(Transfer& transfer);
    void Release(Transfer& transfer);

    Runtime* runtime_;
    HttpSettings settings_;
    void* multi_ = nullptr;  // CURLM*
    HttpRequestId nextId_ = 1;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
