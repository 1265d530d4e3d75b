// The scripted HTTP stand-in: recording, answering and frame-later delivery.
#include "engine/io/HttpFake.h"

#include <algorithm>
#include <exception>

namespace engine {

// Plays an HTTP client from two lists: entries_ holds what still awaits delivery, requests_ is a
// lasting record that only grows. Get adds to both, the responder or Respond fills in an answer,
// and Step takes out the answered entries and runs their callbacks. A record's pending flag turns
// false when its entry leaves entries_.
HttpFake::HttpFake(Runtime& runtime, Responder responder) : runtime_(&runtime), responder_(std::move(responder)) {
    runtime_->AddSystem(FramePhase::Events, this);
}

HttpFake::~HttpFake() {
    if (Runtime::Instance() == runtime_) runtime_->RemoveSystem(this);
}

HttpFake::Request* HttpFake::Find(HttpRequestId id) {
    // The pointer returned is good only until the next Get, which may reallocate the list.
    auto it = std::find_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.id == id; });
    return it == requests_.end() ? nullptr : &*it;
}

HttpRequestId HttpFake::Get(std::string url, const Lifetime* owner, Callback done) {
    Entry entry{nextId_++, nullptr, owner != nullptr, std::move(done), std::nullopt, runtime_->TimeData().frame};
    if (owner) entry.owner = const_cast<Lifetime*>(owner);
    if (!IsAllowedUrl(url)) {
        entry.answer = HttpResult::Failure("not an http or https address");
    } else if (responder_) {
        // Runs inside Get, before the request is in either list; nullopt leaves the answer open.
        entry.answer = responder_(url);
    }
    requests_.push_back({entry.id, std::move(url), true});
    entries_.push_back(std::move(entry));
    return requests_.back().id;
}

bool HttpFake::Cancel(HttpRequestId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    if (Request* request = Find(id)) request->pending = false;
    return true;
}

size_t HttpFake::Pending() const { return entries_.size(); }

bool HttpFake::Respond(HttpRequestId id, HttpResult result) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    // The first answer stands. An answered entry still counts as pending and can be cancelled
    // until Step takes it out.
    if (it == entries_.end() || it->answer) return false;
    it->answer = std::move(result);
    // Restarts the wait: a request made in frame 5 and answered in 9 is delivered in 10, not in 9.
    it->answeredInFrame = runtime_->TimeData().frame;
    return true;
}

void HttpFake::Step(FramePhase) {
    const int64_t frame = runtime_->TimeData().frame;
    std::vector<Entry> ready;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool ownerGone = it->hasOwner && !it->owner;
        if (ownerGone || (it->answer && it->answeredInFrame < frame)) {
            if (Request* request = Find(it->id)) request->pending = false;
            if (!ownerGone) ready.push_back(std::move(*it));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // These entries have left the list, so callbacks may freely call Get, Cancel or Respond. Each
    // one holds an answer, as the loop above keeps no others.
    for (Entry& entry : ready) {
        if (entry.hasOwner && !entry.owner) continue;
        if (!entry.done) continue;
        try {
            entry.done(*entry.answer);
        } catch (...) {
            runtime_->ReportException("HTTP answer", std::current_exception());
        }
    }
}

}  // namespace engine
