// TimeSvr: a clock synchronised with a web time service. It keeps the last UTC time received and
// advances it with the real time since start-up, so changing the device clock does not move it;
// reading it after five minutes starts a new query. Until a query succeeds it reads the device's UTC.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/DateTime.h"
#include "foundation/ILoggable.h"
#include "foundation/SingletonPure.h"

class TimeSvr : public SingletonPure<TimeSvr>, public ILoggable {
public:
    using QueryFunc = std::function<void(std::function<void(int64_t)>)>;

    static constexpr int64_t REFRESH_INTERVAL = 300000;  // milliseconds of real time

    TimeSvr();

    bool isTimeQuerying() const { return isTimeQuerying_; }
    const std::optional<int64_t>& svrBasisTime() const { return svrBasisTime_; }
    // Real seconds since start-up when the basis was set; 0 before.
    float realtimeRefreshed() const { return realtimeRefreshed_; }

    // UTC epoch milliseconds: the basis advanced by real time, or the device's UTC without a
    // basis. May start a refresh; the value returned still uses the old basis.
    int64_t NowJs();
    DateTime Now();
    DateTime LocalNow();
    bool initialized() const { return svrBasisTime_.has_value(); }
    bool CheckNeedRefresh() const;
    void RequestTimeRefresh();
    // Whole milliseconds of real time since the basis was set (or since start-up before that).
    int64_t GetElapsedRefreshed() const;
    // Runs one query; its callers check that none is under way. A result above 0 becomes the basis;
    // `onRes` then gets the result, 0 after a failure.
    void SyncTime(std::function<void(int64_t)> onRes = {});
    void Set(int64_t jsTime);
    void LogTime();

    std::string LogPrefix() const override;

    void AddTimeRefreshed(engine::Delegate<void()> listener) { onTimeRefreshed_.Add(std::move(listener)); }
    void RemoveTimeRefreshed(const engine::Delegate<void()>& listener) { onTimeRefreshed_.Remove(listener); }

    // The query behind SyncTime; TimeQuery::QueryUTCTime unless replaced.
    void SetTimeQueryFunc(QueryFunc func) { timeQueryFunc_ = std::move(func); }

private:
    bool isTimeQuerying_ = false;
    std::optional<int64_t> svrBasisTime_;
    float realtimeRefreshed_ = 0;
    QueryFunc timeQueryFunc_;
    engine::Event<> onTimeRefreshed_;
};
