// The scripted advertisement viewer.
#include "platform/ads/AdPresenter.h"

#include "platform/Later.h"

namespace platform {

// Plays queued plans for advertisements: each Show takes the plan at the front of the queue, keeps
// the two callbacks and, unless the plan says never, schedules Close. With no plan queued, the
// delay is the request's own countdown. Close and Dismiss both end the showing, but only Close
// runs the closed callback.
AdPresenter::~AdPresenter() = default;

void ScriptedAdPresenter::PushCloseAfter(double seconds) {
    plans_.push_back({false, seconds});
}

void ScriptedAdPresenter::PushNeverClose() {
    plans_.push_back({true, std::nullopt});
}

void ScriptedAdPresenter::Show(const AdScreenRequest& request, std::function<void()> clicked,
                               std::function<void()> closed) {
    closeCall_.Cancel();
    Plan plan;
    if (!plans_.empty()) {
        plan = plans_.front();
        plans_.pop_front();
    }
    showing_ = true;
    ++shown_;
    last_ = request;
    clicked_ = std::move(clicked);
    closed_ = std::move(closed);
    if (plan.never) return;
    double after = plan.afterSeconds.value_or(request.countdownSeconds);
    closeCall_ = AnswerLater(*this, after, [this] { Close(); });
}

void ScriptedAdPresenter::Dismiss() {
    closeCall_.Cancel();
    showing_ = false;
    clicked_ = nullptr;
    closed_ = nullptr;
}

bool ScriptedAdPresenter::Close() {
    if (!showing_) return false;
    closeCall_.Cancel();
    showing_ = false;
    // Moved out, with the state cleared before the call, so that a callback which calls Show again
    // keeps its new callbacks.
    std::function<void()> closed = std::move(closed_);
    clicked_ = nullptr;
    closed_ = nullptr;
    if (closed) closed();
    return true;
}

bool ScriptedAdPresenter::Click() {
    if (!showing_) return false;
    if (clicked_) clicked_();
    return true;
}

}  // namespace platform
