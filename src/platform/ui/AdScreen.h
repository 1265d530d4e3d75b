// AdScreen: the advertisement screen's own behaviour: the real-time countdown to the reward, shown
// as a label that reads "Reward in N s" until it runs out and "Reward earned" after.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace platform {

class AdScreen : public engine::Component {
public:
    // Starts the countdown now (real seconds) on the given label.
    void Begin(double countdownSeconds, engine::Text* label);
    // Real seconds until the reward is earned; 0 once it is.
    double SecondsLeft() const;
    bool Earned() const { return SecondsLeft() <= 0; }

    void OnUpdate() override { Refresh(); }
    void Refresh();

private:
    double startedAt_ = 0;  // real seconds since start-up
    double countdown_ = 0;
    engine::Ref<engine::Text> label_;
};

}  // namespace platform
