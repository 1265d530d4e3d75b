// PurchasePresenter: what asks the player to confirm a purchase (Buy or Cancel): the confirmation
// screen in a windowed game, a scripted buyer in tests and headless runs.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "platform/store/StoreTypes.h"

namespace platform {

struct PurchaseRequest {
    std::string productId;
    std::string title;      // the price list's title, else the product id
    std::string priceText;  // the localized price
    ProductType type = ProductType::Consumable;
};

class PurchasePresenter {
public:
    virtual ~PurchasePresenter();
    // Asks the player; `answered(true)` for Buy, `answered(false)` for Cancel, once.
    virtual void ShowConfirmation(const PurchaseRequest& request, std::function<void(bool buy)> answered) = 0;
    // Takes a confirmation away without an answer (its store is going away).
    virtual void Dismiss() = 0;
};

// A scripted buyer: answers each confirmation with a queued choice after a number of real seconds
// (Buy on the next frame once the queue is empty), or leaves it open for Answer.
class ScriptedPurchasePresenter : public PurchasePresenter, public engine::Lifetime {
public:
    enum class Choice { Buy, Cancel, Never };

    ScriptedPurchasePresenter() = default;
    ScriptedPurchasePresenter(const ScriptedPurchasePresenter&) = delete;
    ScriptedPurchasePresenter& operator=(const ScriptedPurchasePresenter&) = delete;

    void Push(Choice choice, double delaySeconds = 0) { plans_.push_back({choice, delaySeconds}); }

    void ShowConfirmation(const PurchaseRequest& request, std::function<void(bool buy)> answered) override;
    void Dismiss() override;

    // Answers the open confirmation by hand; false when none is open.
    bool Answer(bool buy);
    bool IsShowing() const { return static_cast<bool>(answered_); }
    size_t ShownCount() const { return shown_; }
    const PurchaseRequest& LastRequest() const { return last_; }

private:
    struct Plan {
        Choice choice = Choice::Buy;
        double delaySeconds = 0;
    };
    std::deque<Plan> plans_;
    std::function<void(bool)> answered_;
    size_t shown_ = 0;
    PurchaseRequest last_;
    engine::TimedCall answerCall_;
};

}  // namespace platform
