// The scripted buyer.
#include "platform/store/PurchasePresenter.h"

#include "platform/Later.h"

namespace platform {

// Plays queued choices back as the player's answers: showing a confirmation takes the next plan
// and starts a timed call, which ends in the same Answer that can be called by hand.
PurchasePresenter::~PurchasePresenter() = default;

void ScriptedPurchasePresenter::ShowConfirmation(const PurchaseRequest& request,
                                                 std::function<void(bool buy)> answered) {
    answerCall_.Cancel();
    Plan plan;
    if (!plans_.empty()) {
        plan = plans_.front();
        plans_.pop_front();
    }
    ++shown_;
    last_ = request;
    answered_ = std::move(answered);
    if (plan.choice == Choice::Never) return;
    bool buy = plan.choice == Choice::Buy;
    answerCall_ = AnswerLater(*this, plan.delaySeconds, [this, buy] { Answer(buy); });
}

void ScriptedPurchasePresenter::Dismiss() {
    answerCall_.Cancel();
    answered_ = nullptr;
}

bool ScriptedPurchasePresenter::Answer(bool buy) {
    if (!answered_) return false;
    answerCall_.Cancel();
    // The callback is moved out and cleared before it runs, so it may itself open a new
    // confirmation without losing it.
    std::function<void(bool)> answered = std::move(answered_);
    answered_ = nullptr;
    answered(buy);
    return true;
}

}  // namespace platform
