// TimeMan: the game clock. Game time is the device's local wall-clock reading written as if it
// were UTC, in epoch milliseconds (game timestamps); it gives the daily and weekly resets, the time
// left of a period, and announces each new day with the event "MidNight". The watch behind that
// event counts its one-second polls in real time, not scaled game time, so a battle paused at
// speed 0 does not stop the day from turning.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "foundation/DateTime.h"
#include "foundation/SingletonPure.h"
#include "foundation/TimeSpan.h"

class TimeMan : public SingletonPure<TimeMan> {
public:
    using MidnightCall = engine::Delegate<void()>;
    using TimeReceiveCall = engine::Delegate<void(bool, uint64_t)>;

    // The event of each new day (Constant::Event::MIDNIGHT).
    static constexpr const char* kMidnightEvent = "MidNight";

    // The game time now: UTC milliseconds plus the offset taken at Init (0 before Init).
    static int64_t NowJs();
    // NowJs as a date-time of UTC kind that shows the local wall-clock reading.
    static DateTime Now();
    // The device's UTC offset as Init read it; it stays fixed until the next start.
    static TimeSpan Offset() { return In().offset_; }
    static int64_t OffsetJs() { return In().offsetJs_; }

    // Reads the device's current UTC offset and starts the midnight watch (a later Init restarts it).
    void Init();

    // The first daily reset after `time` (a game-time date-time), as a game timestamp.
    int64_t GetNextResetTs(DateTime time) const;
    // The first weekly reset on or after weekday `day` following `time`.
    int64_t GetNextWeeklyResetTs(DateTime time, DayOfWeek day) const;
    // Whole seconds from now to the next reset after `time`, truncated toward zero.
    int32_t GetLeftTimeSec(DateTime time) const;
    TimeSpan GetLeftTimeSpan(DateTime time) const { return TimeSpan::FromSeconds(GetLeftTimeSec(time)); }
    // A daily reset has happened since beforeTs.
    bool IsMidnightOver(int64_t beforeTs) const;
    bool IsWeeklyOver(int64_t weeklyTs, DayOfWeek week) const;
    // expireTime - whole seconds from beforeTs to nowTs; -1 once that is negative.
    static int32_t GetLeftExpireSec(int64_t nowTs, int64_t beforeTs, int32_t expireTime);

    // Called when the watch sees a new day, in the order added, before "MidNight" is sent.
    void AddListenMidNight(MidnightCall callback) { onMidnight_.Add(std::move(callback)); }
    void RemoveListenMidnight(const MidnightCall& callback) { onMidnight_.Remove(callback); }

    // The reliable-time notification (success, time); raised by the network-time service through
    // NotifyTimeReceived.
    void AddTimeUpdateReceive(TimeReceiveCall callback) { onTimeReceived_.Add(std::move(callback)); }
    void NotifyTimeReceived(bool isSucceed, uint64_t time) { onTimeReceived_.Invoke(isSucceed, time); }
    // Logs a warning when no reliable time came.
    void OnTimeReceive(bool isSucceed, uint64_t time);

    // Test reset time: only its time of day is read, and only while GameConfig.MidnightResetTime > 0
    // (through TimeManSettings).
    DateTime TestMidnight() const { return testMidnight_; }
    void SetTestMidnight(DateTime value) { testMidnight_ = value; }

    // True while the midnight watch runs.
    bool IsWatching() const { return watch_.IsRunning(); }

private:
    // The reset's hour, minute and second: 00:00:00 unless the test reset time is switched on.
    void ResetTimeOfDay(int32_t& hour, int32_t& minute, int32_t& second) const;
    // Polls once a second of real time: the day turns even in a battle paused at speed 0.
    static engine::Routine MidnightWatch(TimeMan* self);
    void FireMidnight();

    TimeSpan offset_;
    int64_t offsetJs_ = 0;
    DateTime testMidnight_;
    engine::Event<> onMidnight_;
    engine::Event<bool, uint64_t> onTimeReceived_;
    engine::Routine watch_;
};
