// StageTimer: the PVP match clock. It counts the play time down on real (unscaled) time, so game
// speed and pause leave it alone, announces every second and reports the hurry-up and time-over.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/text/EnumNames.h"

class StageTimer : public engine::Component {
public:
    enum class Mode : int32_t { normal = 0, fast = 1 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Mode, normal, fast)
    using Callback = engine::Delegate<void()>;

    float leftTime = 0.0f;  // seconds of real time left

    StageTimer() = default;
    // A copy starts idle: it holds no countdown and no callbacks of the original.
    StageTimer(const StageTimer& other);

    // Play time and hurry-up threshold in whole seconds (a threshold of 0 never hurries up); either
    // callback may be empty.
    void Init(int32_t playTime, Callback OnTimeOver, int32_t hurryUpLeftTime, Callback OnFastMode);
    // leftTime = the play time, and the countdown (re)starts; its first step is in the next frame.
    void StartTimer();
    void StopTimer();
    // Forgets both callbacks and stops the countdown.
    void Fin();
    // Switches to fast mode once, when the time left falls below the hurry-up threshold.
    void CheckHurryUp();

    Mode mode() const { return _mode; }
    bool IsCounting() const { return _timerCo.IsRunning(); }

private:
    engine::Routine TimerCo();

    engine::Routine _timerCo;
    float _oneSecTick = 1.0f;  // seconds of real time to the next one-second announcement
    Mode _mode = Mode::normal;
    int32_t _playTime = 0;
    int32_t _hurryUpTime = 0;
    Callback _onFastMode;
    Callback _onTimeOver;
};
