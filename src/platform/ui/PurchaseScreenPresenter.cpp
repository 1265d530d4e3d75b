// Building and tearing down the purchase confirmation.
#include "platform/ui/PurchaseScreenPresenter.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {

using namespace screenkit;

// Asks for one purchase decision at a time. ShowConfirmation builds the dialog and stores the
// callback, and both buttons lead to Answer, which closes the dialog and then passes on true for
// Buy or false for Cancel. Dismissing or replacing the dialog gives no answer at all, not even
// false.
PurchaseScreenPresenter::PurchaseScreenPresenter(ScreenStyle style) : style_(std::move(style)) {}

PurchaseScreenPresenter::~PurchaseScreenPresenter() {
    Dismiss();
}

void PurchaseScreenPresenter::ShowConfirmation(const PurchaseRequest& request,
                                               std::function<void(bool buy)> answered) {
    Dismiss();
    answered_ = std::move(answered);
    engine::Canvas* canvas = MakeOverlay("PurchaseScreen", style_);
    engine::Object* root = canvas->Owner();
    root_ = root;
    engine::Object* panel = MakePanel(root, "Dialog", {0, 0}, {920, 720})->Owner();
    MakeLabel(panel, "Heading", "Confirm purchase", 56, engine::TextAnchor::MiddleCenter, {0, 270},
              {860, 90});
    // A product without a title is shown by its id, so the player still sees what is being bought.
    MakeLabel(panel, "Product", request.title.empty() ? request.productId : request.title, 46,
              engine::TextAnchor::MiddleCenter, {0, 130}, {860, 140});
    MakeLabel(panel, "Price", request.priceText, 60, engine::TextAnchor::MiddleCenter, {0, 0}, {860, 100});
    // Buy spans -400 to -20 and Cancel 20 to 400, leaving 40 units between them.
    engine::Button* buy = MakeButton(panel, "Buy", "Buy", {-210, -240}, {380, 150});
    buy->onClick.Add(engine::Delegate<void()>(*this, [this] { Answer(true); }));
    buy_ = buy;
    engine::Button* cancel = MakeButton(panel, "Cancel", "Cancel", {210, -240}, {380, 150}, kMuted);
    cancel->onClick.Add(engine::Delegate<void()>(*this, [this] { Answer(false); }));
    cancel_ = cancel;
}

void PurchaseScreenPresenter::Dismiss() {
    if (engine::Object* root = root_.Get()) engine::Object::Destroy(root);
    root_ = nullptr;
    buy_ = nullptr;
    cancel_ = nullptr;
    answered_ = nullptr;
}

void PurchaseScreenPresenter::Answer(bool buy) {
    // Moved out before Dismiss clears it, so each request is answered at most once and the
    // callback can open the next dialog.
    std::function<void(bool)> answered = std::move(answered_);
    Dismiss();
    if (answered) answered(buy);
}

}  // namespace platform
