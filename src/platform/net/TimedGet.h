// TimedGet: one GET at a time through the HTTP client, given up after a time-out of real seconds:
// the request that the connectivity check and the network-time query each make.
#pragma once

#include <functional>
#include <string>

#include "engine/io/Http.h"
#include "engine/routine/Routine.h"

namespace platform {

class TimedGet {
public:
    using Done = std::function<void(const engine::HttpResult&)>;

    // `http` is the client to use (it must outlive this); null takes engine::Http::Current() at
    // each start.
    explicit TimedGet(engine::Http* http) : http_(http) {}
    // A running request is dropped without an answer.
    ~TimedGet();
    TimedGet(const TimedGet&) = delete;
    TimedGet& operator=(const TimedGet&) = delete;

    // GETs `url` and answers `done` once on a later frame, unless `owner` is destroyed first: with
    // the client's answer, or a failure "no HTTP client" or "timed out". It is no longer running
    // when `done` is called, so `done` may start the next request. Only while it is not running.
    void Start(const engine::Lifetime& owner, const std::string& url, double timeoutSeconds, Done done);
    bool IsRunning() const { return request_ != 0 || starting_; }

private:
    void Finish(const engine::HttpResult& result);

    engine::Http* http_;
    engine::Http* requestClient_ = nullptr;
    engine::HttpRequestId request_ = 0;
    bool starting_ = false;  // answering "no HTTP client" on the next frame
    engine::TimedCall timeout_;
    Done done_;
};

}  // namespace platform
