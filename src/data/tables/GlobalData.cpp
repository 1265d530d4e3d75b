// The preferences GlobalData owns: the game-service log-in flag and the last cloud save and load
// times, cached after their first read.
#include "data/tables/GlobalData.h"

#include <optional>
#include <string>

#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/Preferences.h"
#include "foundation/LogEx.h"
#include "foundation/TimeMan.h"

namespace {

void Store(const char* key, SerializeDateTime value) {
    engine::Preferences& prefs = engine::Preferences::Default();
    prefs.SetString(key, engine::ToJsonText(value));
    prefs.Save();
}

// A stored time that does not read, or whose ticks no date-time has, is no time at all: the
// cloud screens would otherwise fail on it each time they open.
std::optional<SerializeDateTime> Parse(const char* key, const std::string& text) {
    std::string error;
    std::optional<SerializeDateTime> read = engine::ReadJsonText<SerializeDateTime>(text, &error);
    if (read && (read->Ticks < DateTime::MinTicks || read->Ticks > DateTime::MaxTicks)) {
        error = "ticks " + std::to_string(read->Ticks) + " are no date-time";
        read.reset();
    }
    if (!read) LogEx::W(Log::GD, "preference {0} does not read ({1}); it is set anew", key, error);
    return read;
}

SerializeDateTime ReadTime(const char* key, SerializeDateTime& cache) {
    if (cache.Ticks > 0) return cache;
    const std::string text = engine::Preferences::Default().GetString(key);
    std::optional<SerializeDateTime> read;
    if (!text.empty()) read = Parse(key, text);
    if (read) {
        cache = *read;
    } else {
        cache = SerializeDateTime(TimeMan::Now() - TimeSpan::FromDays(1));
        Store(key, cache);
    }
    return cache;
}

}  // namespace

bool GlobalData::IsServiceLogin() {
    if (S().isServiceLogin < 0) S().isServiceLogin = engine::Preferences::Default().GetInt(kServiceLoginKey, 0);
    return S().isServiceLogin > 0;
}

void GlobalData::SetIsServiceLogin(bool value) {
    S().isServiceLogin = value ? 1 : 0;
    engine::Preferences& prefs = engine::Preferences::Default();
    prefs.SetInt(kServiceLoginKey, S().isServiceLogin);
    prefs.Save();
}

SerializeDateTime GlobalData::CloudSaveTime() {
    return ReadTime(kCloudSaveTimeKey, S().cloudSaveTime);
}

void GlobalData::SetCloudSaveTime(SerializeDateTime value) {
    S().cloudSaveTime = value;
    Store(kCloudSaveTimeKey, value);
}

SerializeDateTime GlobalData::CloudLoadTime() {
    return ReadTime(kCloudLoadTimeKey, S().cloudLoadTime);
}

void GlobalData::SetCloudLoadTime(SerializeDateTime value) {
    S().cloudLoadTime = value;
    Store(kCloudLoadTimeKey, value);
}

void GlobalData::ForgetPreferences() {
    S().isServiceLogin = -1;
    S().cloudSaveTime = {};
    S().cloudLoadTime = {};
}
