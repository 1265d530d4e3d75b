// The server-synchronised clock: its basis, the five-minute refresh and the query hand-over.
#include "foundation/TimeSvr.h"

#include "engine/core/Time.h"
#include "foundation/ConvertJsTime.h"
#include "foundation/Dbg.h"
#include "foundation/LogEx.h"
#include "foundation/TimeQuery.h"

namespace {
// Serves UTC milliseconds as the last basis received plus the real time elapsed since it was
// stored. Reading the time also drives the refresh: NowJs calls SyncTime once the elapsed time
// passes the interval, and the answer returns through a callback that hands it to Set.
// isTimeQuerying_ spans that round trip and keeps the readers from starting a second query.
double RealNow() {
    return engine::Time::RealSinceStartup();
}
}  // namespace

TimeSvr::TimeSvr()
    : timeQueryFunc_([](std::function<void(int64_t)> done) { TimeQuery::QueryUTCTime(std::move(done)); }) {}

int64_t TimeSvr::GetElapsedRefreshed() const {
    return static_cast<int64_t>((RealNow() - static_cast<double>(realtimeRefreshed_)) * 1000.0);
}

bool TimeSvr::CheckNeedRefresh() const {
    return !isTimeQuerying_ && GetElapsedRefreshed() > REFRESH_INTERVAL;
}

int64_t TimeSvr::NowJs() {
    const int64_t elapsed = GetElapsedRefreshed();
    if (!isTimeQuerying_ && elapsed > REFRESH_INTERVAL) SyncTime();
    if (!svrBasisTime_) return ConvertJsTime::ToJsTime(DateTime::UtcNow());
    return *svrBasisTime_ + elapsed;
}

DateTime TimeSvr::Now() {
    return ConvertJsTime::ToDateTime(NowJs());
}

DateTime TimeSvr::LocalNow() {
    return ConvertJsTime::ToLocalTime(NowJs());
}

void TimeSvr::RequestTimeRefresh() {
    if (!isTimeQuerying_) SyncTime();
}

void TimeSvr::SyncTime(std::function<void(int64_t)> onRes) {
    // Raised before the call, so that a query function answering at once can clear it; set
    // afterwards, it would stay true and block later refreshes.
    isTimeQuerying_ = true;
    if (!timeQueryFunc_) {
        isTimeQuerying_ = false;
        if (onRes) onRes(0);
        return;
    }
    timeQueryFunc_([this, onRes](int64_t t) {
        isTimeQuerying_ = false;
        // A failure keeps the old basis and its age, so once past the interval the next NowJs
        // queries again.
        if (t > 0) Set(t);
        if (onRes) onRes(t);
    });
}

void TimeSvr::Set(int64_t jsTime) {
    svrBasisTime_ = jsTime;
    realtimeRefreshed_ = static_cast<float>(RealNow());
    // Basis and refresh time are both stored by now, so a listener that calls NowJs reads the new
    // time and starts no query.
    onTimeRefreshed_.Invoke();
    LogTime();
}

void TimeSvr::LogTime() {
    const int64_t now = NowJs();
    LogEx::L(*this, "LocalNow: {0} ({1})", ConvertJsTime::ToLocalTime(now).ToString(), now);
}

std::string TimeSvr::LogPrefix() const {
    return Dbg::Prefix("Time");
}
