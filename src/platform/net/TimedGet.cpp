// A GET with a time-out, answered once.
#include "platform/net/TimedGet.h"

#include "platform/Later.h"

namespace platform {

// Races one GET against a timer and reports whichever ends first. Start saves the callback and
// sets up both; each side cancels the other before it calls Finish, which clears the running state
// and hands over the result.
TimedGet::~TimedGet() {
    timeout_.Cancel();
    if (request_ != 0 && requestClient_) requestClient_->Cancel(request_);
}

void TimedGet::Start(const engine::Lifetime& owner, const std::string& url, double timeoutSeconds,
                     Done done) {
    done_ = std::move(done);
    engine::Http* http = http_ ? http_ : engine::Http::Current();
    if (!http) {
        starting_ = true;
        AnswerLater(owner, 0, [this] { Finish(engine::HttpResult::Failure("no HTTP client")); });
        return;
    }
    // Remembered because Http::Current() may differ later, and the request must be cancelled on
    // the client that issued it.
    requestClient_ = http;
    request_ = http->Get(url, &owner, [this](const engine::HttpResult& result) {
        timeout_.Cancel();
        request_ = 0;
        Finish(result);
    });
    timeout_ = AnswerLater(owner, timeoutSeconds, [this] {
        if (request_ != 0 && requestClient_) requestClient_->Cancel(request_);
        request_ = 0;
        Finish(engine::HttpResult::Failure("timed out"));
    });
}

void TimedGet::Finish(const engine::HttpResult& result) {
    starting_ = false;
    request_ = 0;
    // Taken first: the answer may start the next request.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(result);
}

}  // namespace platform
