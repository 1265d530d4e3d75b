// The scripted list viewer.
#include "platform/gameservices/ListPresenter.h"

#include "platform/Later.h"

namespace platform {

// Plays the player's part for a shown list: ShowList takes the next queued plan, if there is one,
// and either schedules Close or waits for a direct call to it.
ListPresenter::~ListPresenter() = default;

void ScriptedListPresenter::ShowList(const ListScreen& screen, std::function<void()> closed) {
    closeCall_.Cancel();
    Plan plan;
    if (!plans_.empty()) {
        plan = plans_.front();
        plans_.pop_front();
    }
    ++shown_;
    last_ = screen;
    closed_ = std::move(closed);
    if (plan.never) return;
    closeCall_ = AnswerLater(*this, plan.afterSeconds, [this] { Close(); });
}

void ScriptedListPresenter::Dismiss() {
    closeCall_.Cancel();
    closed_ = nullptr;
}

bool ScriptedListPresenter::Close() {
    if (!closed_) return false;
    closeCall_.Cancel();
    // Moved out before the call, so the callback may show another list and have its own callback
    // kept.
    std::function<void()> closed = std::move(closed_);
    closed_ = nullptr;
    closed();
    return true;
}

}  // namespace platform
