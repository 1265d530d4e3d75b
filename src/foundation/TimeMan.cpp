// The game clock: game time, resets, time left, and the midnight watch.
#include "foundation/TimeMan.h"

#include <exception>

#include "engine/core/DeviceClock.h"
#include "foundation/ConvertJsTime.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"
#include "foundation/TimeBase.h"
#include "foundation/TimeManSettings.h"

int64_t TimeMan::NowJs() {
    return engine::DeviceClock::Get().UtcNowMs() + In().offsetJs_;
}

DateTime TimeMan::Now() {
    return ConvertJsTime::ToDateTime(NowJs());
}

void TimeMan::Init() {
    offset_ = TimeSpan::FromSeconds(engine::DeviceClock::Get().CurrentUtcOffsetSeconds());
    offsetJs_ = ConvertJsTime::ToJsTime(offset_);
    // One watch at a time, so a second Init cannot announce each day twice. A watch of an earlier
    // runtime has been stopped with it and reads as not running.
    if (watch_.IsRunning()) watch_.Stop();
    watch_ = engine::Routine::StartGlobal(MidnightWatch(this));
}

void TimeMan::ResetTimeOfDay(int32_t& hour, int32_t& minute, int32_t& second) const {
    hour = minute = second = 0;
    if (Port<TimeManSettings>::In().MidnightResetTime() <= 0) return;
    hour = testMidnight_.Hour();
    minute = testMidnight_.Minute();
    second = testMidnight_.Second();
}

int64_t TimeMan::GetNextResetTs(DateTime time) const {
    int32_t h, m, s;
    ResetTimeOfDay(h, m, s);
    return ConvertJsTime::ToJsTime(TimeBase::GetNextTime(time, h, m, s));
}

int64_t TimeMan::GetNextWeeklyResetTs(DateTime time, DayOfWeek day) const {
    int32_t h, m, s;
    ResetTimeOfDay(h, m, s);
    return ConvertJsTime::ToJsTime(TimeBase::GetNextWeek(time, static_cast<int32_t>(day), h, m, s));
}

int32_t TimeMan::GetLeftTimeSec(DateTime time) const {
    return static_cast<int32_t>((GetNextResetTs(time) - NowJs()) / 1000);
}

bool TimeMan::IsMidnightOver(int64_t beforeTs) const {
    return NowJs() >= GetNextResetTs(ConvertJsTime::ToDateTime(beforeTs));
}

bool TimeMan::IsWeeklyOver(int64_t weeklyTs, DayOfWeek week) const {
    return NowJs() >= GetNextWeeklyResetTs(ConvertJsTime::ToDateTime(weeklyTs), week);
}

int32_t TimeMan::GetLeftExpireSec(int64_t nowTs, int64_t beforeTs, int32_t expireTime) {
    return TimeBase::GetLeftSec(nowTs, beforeTs, expireTime);
}

void TimeMan::OnTimeReceive(bool isSucceed, uint64_t /*time*/) {
    if (!isSucceed) LogEx::W(Log::to, "No Reliable Time ");
}

void TimeMan::FireMidnight() {
    // A failing listener is logged and the watch goes on: a watch that died here would never
    // announce another day.
    try {
        onMidnight_.Invoke();
        DevelopeCommon::Broadcaster<>::SendEvent(kMidnightEvent,
                                                 DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    } catch (const std::exception& error) {
        LogEx::E(Log::Time, "MidNight listener failed: {0}", error.what());
    } catch (...) {
        LogEx::E(Log::Time, "MidNight listener failed");
    }
}

engine::Routine TimeMan::MidnightWatch(TimeMan* self) {
    static const engine::wait::RealSeconds oneSecond(1.0f);
    while (true) {
        // Whole seconds, truncated: 0 means less than a second is left before the reset.
        const double left = self->GetLeftTimeSpan(Now()).TotalSeconds();
        if (left <= 0) {
            co_await oneSecond;
            self->FireMidnight();
        }
        co_await oneSecond;
    }
}
