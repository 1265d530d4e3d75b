// Building and tearing down the advertisement screen.
#include "platform/ui/AdScreenPresenter.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ui/AdScreen.h"

namespace platform {

using namespace screenkit;

// Shows one advertisement screen at a time and reports what the player does on it. Show builds the
// overlay and keeps the two callbacks, and an AdScreen on the same root runs the countdown. A tap
// on the advertisement area reports the click and leaves the screen up, while Close takes it down
// before reporting. Replacing the screen, dismissing it or destroying the presenter drops the
// callbacks without calling them.
AdScreenPresenter::AdScreenPresenter(ScreenStyle style) : style_(std::move(style)) {}

AdScreenPresenter::~AdScreenPresenter() {
    Dismiss();
}

void AdScreenPresenter::Show(const AdScreenRequest& request, std::function<void()> clicked,
                             std::function<void()> closed) {
    // Must come before the callbacks are stored, because Dismiss clears both.
    Dismiss();
    clicked_ = std::move(clicked);
    closed_ = std::move(closed);

    engine::Canvas* canvas =
        MakeOverlay("AdvertisementScreen", style_, engine::Color(0.02f, 0.02f, 0.03f, 0.96f));
    engine::Object* root = canvas->Owner();
    root_ = root;
    MakeLabel(root, "Title", "Advertisement", 64, engine::TextAnchor::MiddleCenter, {0, 760}, {960, 110});
    engine::Text* countdown =
        MakeLabel(root, "Countdown", "", 48, engine::TextAnchor::MiddleCenter, {0, 640}, {960, 90});
    std::string area = "Your sponsor's message";
    if (!request.placement.empty()) area += "\n(" + request.placement + ")";
    engine::Button* advertisement = MakeButton(root, "Advertisement", area, {0, 20}, {900, 1000}, kMuted);
    advertisement->onClick.Add(engine::Delegate<void()>(*this, [this] { OnAdvertisement(); }));
    advertisement_ = advertisement;
    engine::Button* close = MakeButton(root, "Close", "Close", {0, -720}, {520, 150});
    close->onClick.Add(engine::Delegate<void()>(*this, [this] { OnClose(); }));
    close_ = close;

    auto* screen = root->AddComponent<AdScreen>();
    // Begin writes the label at once, so its empty text is replaced before Show returns: 4.2
    // seconds reads "Reward in 5 s".
    screen->Begin(request.countdownSeconds, countdown);
    screen_ = screen;
}

void AdScreenPresenter::Dismiss() {
    if (engine::Object* root = root_.Get()) engine::Object::Destroy(root);
    root_ = nullptr;
    close_ = nullptr;
    advertisement_ = nullptr;
    screen_ = nullptr;
    clicked_ = nullptr;
    closed_ = nullptr;
}

void AdScreenPresenter::OnAdvertisement() {
    if (clicked_) clicked_();
}

void AdScreenPresenter::OnClose() {
    // Taken out first because Dismiss clears closed_. Calling it last lets the callback show a new
    // screen without this close tearing it down.
    std::function<void()> closed = std::move(closed_);
    Dismiss();
    if (closed) closed();
}

}  // namespace platform
