// The advertisement's countdown label.
#include "platform/ui/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace platform {

void AdScreen::Begin(double countdownSeconds, engine::Text* label) {
    startedAt_ = engine::Time::RealSinceStartup();
    countdown_ = std::isfinite(countdownSeconds) ? std::max(0.0, countdownSeconds) : 0.0;
    label_ = label;
    Refresh();
}

double AdScreen::SecondsLeft() const {
    return std::max(0.0, countdown_ - (engine::Time::RealSinceStartup() - startedAt_));
}

void AdScreen::Refresh() {
    engine::Text* label = label_.Get();
    if (!label) return;
    // A whole second is shown until it has fully passed: 4.2 s left reads "5 s".
    double left = SecondsLeft();
    label->SetText(left > 1e-6
                       ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left - 1e-6))) + " s"
                       : "Reward earned");
}

}  // namespace platform
