// AdPresenter: what puts the advertisement in front of the player: the full-screen screen with its
// countdown and close button in a windowed game, a scripted viewer in tests and headless runs.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace platform {

struct AdScreenRequest {
    std::string unitId;
    std::string placement;
    double countdownSeconds = 0;  // real seconds until the reward is earned
};

class AdPresenter {
public:
    virtual ~AdPresenter();
    // Shows the advertisement over everything. `clicked` runs each time the player taps the
    // advertisement itself; `closed` runs once, when the player closes it.
    virtual void Show(const AdScreenRequest& request, std::function<void()> clicked,
                      std::function<void()> closed) = 0;
    // Takes a showing advertisement away without calling back (its SDK is going away).
    virtual void Dismiss() = 0;
};

// A scripted viewer: closes each advertisement after a queued number of real seconds (by default
// just as its countdown ends), or never, and can be closed or clicked by hand.
class ScriptedAdPresenter : public AdPresenter, public engine::Lifetime {
public:
    ScriptedAdPresenter() = default;
    ScriptedAdPresenter(const ScriptedAdPresenter&) = delete;
    ScriptedAdPresenter& operator=(const ScriptedAdPresenter&) = delete;

    // The next advertisement is closed this many real seconds after it appears.
    void PushCloseAfter(double seconds);
    // The next advertisement is never closed by the script (Close closes it).
    void PushNeverClose();

    void Show(const AdScreenRequest& request, std::function<void()> clicked,
              std::function<void()> closed) override;
    void Dismiss() override;

    // The player's own actions on the showing advertisement; false when none shows.
    bool Close();
    bool Click();

    bool IsShowing() const { return showing_; }
    size_t ShownCount() const { return shown_; }
    const AdScreenRequest& LastRequest() const { return last_; }

private:
    struct Plan {
        bool never = false;
        std::optional<double> afterSeconds;  // nullopt: as the countdown ends
    };
    std::deque<Plan> plans_;
    bool showing_ = false;
    size_t shown_ = 0;
    AdScreenRequest last_;
    std::function<void()> clicked_;
    std::function<void()> closed_;
    engine::TimedCall closeCall_;
};

}  // namespace platform
