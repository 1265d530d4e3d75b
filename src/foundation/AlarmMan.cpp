// Alarms on the game clock: registration, ids and the once-a-second check.
#include "foundation/AlarmMan.h"

#include <exception>
#include <vector>

#include "engine/base/Log.h"

#include "foundation/ConvertJsTime.h"
#include "foundation/TimeBase.h"
#include "foundation/TimeMan.h"
#include "foundation/YieldCache.h"

AlarmMan::Alarm AlarmMan::Alarm::New(int32_t ofs) {
    Alarm alarm;
    alarm.id = InvokeId(ofs);
    return alarm;
}

AlarmMan::Alarm& AlarmMan::Alarm::Set(int64_t alarmTs, Callback callback) {
    ts = alarmTs;
    callBack = std::move(callback);
    return *this;
}

AlarmMan::Alarm& AlarmMan::Alarm::Set(std::string newId, int64_t alarmTs, Callback callback) {
    id = std::move(newId);
    return Set(alarmTs, std::move(callback));
}

std::string AlarmMan::Alarm::InvokeId(int32_t ofs) {
    return std::to_string(TimeMan::NowJs() + ofs);
}

void AlarmMan::Init() {
    idOfs = 0;
    if (checkCo) checkCo.Stop();
    checkCo = StartRoutine(CheckRoutine());
}

std::string AlarmMan::Regist(int64_t alarmTs, Callback callback) {
    Alarm alarm = Alarm::New(idOfs++);
    while (alarms.Contains(alarm.id))
        alarm.id = Alarm::InvokeId(idOfs++);
    alarm.Set(alarmTs, std::move(callback));
    const std::string id = alarm.id;
    alarms.Add(id, std::move(alarm));
    return id;
}

std::string AlarmMan::RegistMidnight(int64_t now, Callback callback) {
    const DateTime midnight = TimeBase::GetNextMidnight(ConvertJsTime::ToDateTime(now));
    return Regist(ConvertJsTime::ToJsTime(midnight), std::move(callback));
}

void AlarmMan::Unregister(const std::string& id) {
    alarms.Remove(id);
}

void AlarmMan::Check() {
    // Alarms added by a callback of this pass wait for the next one.
    const std::vector<std::string> ids = alarms.Keys();
    for (const std::string& id : ids) {
        const Alarm* alarm = alarms.Find(id);
        if (alarm == nullptr) continue;  // removed by an earlier callback of this pass
        if (alarm->ts - TimeMan::NowJs() > 0) continue;
        const Callback callback = alarm->callBack;
        // Removed before the call, so a callback that throws does not fire again every second;
        // the failure is logged and the check goes on (an exception would end the check routine).
        alarms.Remove(id);
        try {
            if (callback) callback();
        } catch (const std::exception& e) {
            engine::Log::Error("AlarmMan: the alarm " + id + " failed: " + e.what());
        }
    }
}

engine::Routine AlarmMan::CheckRoutine() {
    while (true) {
        co_await YieldCache::WaitForSeconds(CHECK_TERM);
        Check();
    }
}
