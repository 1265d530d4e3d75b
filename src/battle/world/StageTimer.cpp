// StageTimer's countdown routine and its announcements.
#include "battle/world/StageTimer.h"

#include <utility>

#include "data/tables/Constant.h"
#include "engine/core/Time.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

// Counts a whole-second play time down once per frame on unscaled time and tells the rest of the
// battle as it goes. Init stores the times and callbacks, StartTimer launches the TimerCo routine,
// and each step of it may announce a second, trip the hurry-up or end the clock. Init has to come
// before StartTimer, which takes its starting value from the stored play time.
constexpr auto kNoReceiverNeeded = DevelopeCommon::TypeOfMessage::dontRequireReceiver;

}  // namespace

StageTimer::StageTimer(const StageTimer& other)
    : engine::Component(other),
      leftTime(other.leftTime),
      _playTime(other._playTime),
      _hurryUpTime(other._hurryUpTime) {}

void StageTimer::Init(int32_t playTime, Callback OnTimeOver, int32_t hurryUpLeftTime, Callback OnFastMode) {
    _playTime = playTime;
    _onTimeOver = std::move(OnTimeOver);
    _hurryUpTime = hurryUpLeftTime;
    _onFastMode = std::move(OnFastMode);
}

void StageTimer::StartTimer() {
    leftTime = static_cast<float>(_playTime);
    // The old routine is stopped first, so a restart never leaves two countdowns lowering leftTime
    // together.
    StopTimer();
    _timerCo = StartRoutine(TimerCo());
}

void StageTimer::StopTimer() {
    if (_timerCo) StopRoutine(_timerCo);
    _timerCo = engine::Routine();
}

void StageTimer::Fin() {
    _onTimeOver = nullptr;
    _onFastMode = nullptr;
    StopTimer();
}

void StageTimer::CheckHurryUp() {
    if (_mode != Mode::normal || _hurryUpTime == 0) return;
    // Strictly below: with a threshold of 10, exactly 10.0 stays normal and 9.9 switches.
    if (leftTime < static_cast<float>(_hurryUpTime)) {
        _mode = Mode::fast;
        if (_onFastMode) _onFastMode();
    }
}

engine::Routine StageTimer::TimerCo() {
    co_await engine::wait::NextFrame{};
    while (true) {
        const float dt = engine::Time::UnscaledDelta();
        _oneSecTick -= dt;
        if (_oneSecTick <= 0.0f) {
            // Set back, not topped up: announcements stay at least a second of real time apart.
            _oneSecTick = 1.0f;
            // Sent before this frame's time is taken off, with the fraction dropped: from 60 at
            // 0.25 s a frame, the fourth step still holds 59.25 and announces 59.
            DevelopeCommon::Broadcaster<int>::SendEvent(Constant::Event::PVP_TIME_ONE_SEC,
                                                        static_cast<int>(leftTime), kNoReceiverNeeded);
        }
        leftTime -= dt;
        if (leftTime < 0.0f) {
            leftTime = 0.0f;
            if (_onTimeOver) _onTimeOver();
            DevelopeCommon::Broadcaster<>::SendEvent(Constant::Event::PVP_TIME_OVER, kNoReceiverNeeded);
            co_return;
        }
        CheckHurryUp();
        co_await engine::wait::NextFrame{};
    }
}
