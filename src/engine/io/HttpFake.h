// HttpFake: a scriptable stand-in for the HTTP client, for tests and offline runs. Requests are
// recorded; a responder answers them at once or leaves them pending, and a test can answer any
// pending request later. Answers are delivered like the real client's: in the events step of a
// later frame, dropped when the owner is gone.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/io/Http.h"

namespace engine {

class HttpFake : public Http, public FrameSystem {
public:
    // Gives the answer for an address, or nullopt to leave the request pending (never answered
    // unless Respond is called).
    using Responder = std::function<std::optional<HttpResult>(const std::string& url)>;

    struct Request {
        HttpRequestId id = 0;
        std::string url;
        bool pending = true;  // not yet answered, cancelled or dropped
    };

    // Registers with the runtime's events step; destroy it before the runtime. With no responder
    // every request stays pending.
    explicit HttpFake(Runtime& runtime, Responder responder = {});
    ~HttpFake() override;
    HttpFake(const HttpFake&) = delete;
    HttpFake& operator=(const HttpFake&) = delete;

    HttpRequestId Get(std::string url, const Lifetime* owner, Callback done) override;
    bool Cancel(HttpRequestId id) override;
    size_t Pending() const override;

    void SetResponder(Responder responder) { responder_ = std::move(responder); }
    // Answers a pending request; the callback runs in the next frame's events step.
    bool Respond(HttpRequestId id, HttpResult result);
    // Every request made so far, in order.
    const std::vector<Request>& Requests() const { return requests_; }
    // The id of the newest request, 0 when there is none.
    HttpRequestId LastId() const { return requests_.empty() ? 0 : requests_.back().id; }

    void Step(FramePhase phase) override;

private:
    struct Entry {
        HttpRequestId id;
        Ref<Lifetime> owner;
        bool hasOwner;
        Callback done;
        std::optional<HttpResult> answer;
        int64_t answeredInFrame = 0;
    };
    Request* Find(HttpRequestId id);

    Runtime* runtime_;
    Responder responder_;
    HttpRequestId nextId_ = 1;
    std::vector<Request> requests_;
    std::vector<Entry> entries_;
};

}  // namespace engine
