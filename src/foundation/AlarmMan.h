// AlarmMan: calls registered callbacks once the game clock reaches their timestamps, checking once
// a second of scaled game time; plain alarms and alarms at the next midnight. Dormant until Init.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Dictionary.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "foundation/SingletonMono.h"

class AlarmMan : public SingletonMono<AlarmMan> {
public:
    using Callback = engine::Delegate<void()>;

    static constexpr float CHECK_TERM = 1;  // seconds of scaled game time between checks

    struct Alarm {
        std::string id;
        int64_t ts = 0;  // game timestamp at which it fires
        Callback callBack;

        // An alarm with the id of TimeMan::NowJs() + ofs, time 0 and no callback.
        static Alarm New(int32_t ofs);
        Alarm& Set(int64_t alarmTs, Callback callBack);
        Alarm& Set(std::string id, int64_t alarmTs, Callback callBack);
        // The id New(ofs) would give now.
        static std::string InvokeId(int32_t ofs);
    };

    // Restarts the id counter and the check routine; pending alarms stay.
    void Init();
    // Adds an alarm at `alarmTs` and returns its id. An id already pending (possible only after Init
    // reset the counter, or with the clock running back) is passed over for the next free one.
    std::string Regist(int64_t alarmTs, Callback callback);
    // An alarm at 00:00:00 of the day after the date of `now`.
    std::string RegistMidnight(int64_t now, Callback callback);
    // An unknown or already fired id is ignored.
    void Unregister(const std::string& id);

    const engine::Dictionary<std::string, Alarm>& Alarms() const { return alarms; }
    bool IsChecking() const { return checkCo.IsRunning(); }

private:
    engine::Routine CheckRoutine();
    void Check();

    engine::Dictionary<std::string, Alarm> alarms;
    engine::Routine checkCo;
    int32_t idOfs = 0;
};
