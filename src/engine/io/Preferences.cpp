// Loading and atomic saving of the preferences file.
#include "engine/io/Preferences.h"

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>

#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/TextFile.h"

namespace engine {
namespace {

// Keeps typed values in memory and mirrors them to one JSON file. The constructor loads the file,
// the setters and deletes change the map and raise changed_, and Save rebuilds the whole document
// from the map. SaveIfChanged relies on that flag to skip needless writes. Default adds a shared
// instance tied to the current data folder, replaced when the folder changes, with a mutex around
// finding, replacing and saving it through the static methods.
constexpr const char* kFileName = "preferences.json";

// Callers lock this before they touch DefaultInstance(), so the mutex is built first and, as
// statics die in reverse order, outlives the instance.
std::mutex& DefaultMutex() {
    static std::mutex mutex;
    return mutex;
}

// Destroying the instance at exit writes nothing; pending changes reach the disk only through a
// save call.
std::unique_ptr<Preferences>& DefaultInstance() {
    static std::unique_ptr<Preferences> instance;
    return instance;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

Preferences& Preferences::Default() {
    std::lock_guard lock(DefaultMutex());
    std::unique_ptr<Preferences>& instance = DefaultInstance();
    std::filesystem::path file = DataFolder::Path() / kFileName;
    if (!instance || instance->File() != file) {
        // The old folder's changes are kept, unless the folder itself is gone (a test's).
        std::error_code error;
        if (instance && std::filesystem::is_directory(instance->File().parent_path(), error))
            instance->SaveIfChanged();
        // This destroys the previous instance, so a reference obtained before the folder changed
        // must not be kept.
        instance = std::make_unique<Preferences>(file);
    }
    return *instance;
}

void Preferences::SaveDefaultIfChanged() {
    std::lock_guard lock(DefaultMutex());
    // If Default() was never called there is no instance, and none is created just to save it.
    if (DefaultInstance()) DefaultInstance()->SaveIfChanged();
}

void Preferences::Load() {
    values_.Clear();
    changed_ = false;
    std::error_code error;
    // A failed check also gives false, so a path that cannot be examined is treated like a missing
    // file.
    if (!std::filesystem::exists(file_, error)) return;

    ResourceResult<std::string> text = TextFile::Read(file_);
    if (!text) {
        Log::Error("preferences: " + text.Error() + "; starting with none");
        return;
    }
    std::string parseError;
    std::optional<Json> json = ParseJson(*text, &parseError);
    // Valid JSON with another top level, such as an array, is handled as corrupt too, because the
    // loop below needs key and value pairs.
    if (!json || !json->is_object()) {
        std::string why = json ? "not a JSON object" : parseError;
        std::filesystem::path aside = file_;
        aside += ".corrupt";
        std::filesystem::rename(file_, aside, error);
        Log::Error("preferences: " + file_.string() + " is corrupt (" + why + "); starting with none" +
                   (error ? std::string() : ", the file was kept as " + aside.filename().string()));
        return;
    }
    // The cast views the object as its underlying container of pairs, which lets the loop bind key
    // and value directly.
    for (const auto& [key, value] :
         static_cast<const Json::object_t::Container&>(json->get_ref<const Json::object_t&>())) {
        // Unsigned must be tested first, because is_number_integer() is true for unsigned numbers
        // as well. Comparing as uint64_t keeps huge values from wrapping: 3000000000 exceeds
        // 2147483647, so it falls through to the warning.
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                values_.Set(key, static_cast<int32_t>(value.get<uint64_t>()));
                continue;
            }
        } else if (value.is_number_integer()) {
            int64_t number = value.get<int64_t>();
            if (number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max()) {
                values_.Set(key, static_cast<int32_t>(number));
                continue;
            }
        } else if (value.is_number_float()) {
            double number = value.get<double>();
            // The range is checked before narrowing: 1e39 is a finite double but too large for a
            // float, so it is ignored.
            if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
                values_.Set(key, static_cast<float>(number));
                continue;
            }
        } else if (value.is_string()) {
            values_.Set(key, value.get<std::string>());
            continue;
        }
        // Reached by out-of-range numbers and by booleans, nulls, arrays and objects. The entry
        // never enters the map, so the next save writes the file without it.
        Log::Warning("preferences: the value of \"" + key + "\" is no int, float or text; ignored");
    }
}

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) const {
    const Value* value = values_.Find(key);
    // The stored type must match exactly, with no conversion: after SetInt("x", 5), GetFloat("x")
    // gives its fallback.
    return value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Value* value = values_.Find(key);
    return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Value* value = values_.Find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                                : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    values_.Set(std::string(key), value);
    // Set even when the new value equals the old one.
    changed_ = true;
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("preferences: \"" + std::string(key) + "\" refused a float that is not finite");
        return;
    }
    values_.Set(std::string(key), value);
    changed_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_.Set(std::string(key), std::string(value));
    changed_ = true;
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.Contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    // Removing an absent key leaves the flag alone, so it causes no write.
    if (values_.Remove(key)) changed_ = true;
}

void Preferences::DeleteAll() {
    // Must be tested before Clear(), which would make the map look empty every time.
    if (!values_.Empty()) changed_ = true;
    values_.Clear();
}

bool Preferences::Save() {
    Json json = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            json[key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            // Written with a fraction part ("5.0"), so it reads back as a float.
            json[key] = ToJson(*real);
        } else {
            json[key] = std::get<std::string>(value);
        }
    }
    std::string failure = TextFile::WriteAtomically(file_, DumpJson(json, {2}));
    if (!failure.empty()) {
        Log::Error("preferences: " + failure);
        return false;
    }
    // Cleared only after a successful write, so that a later SaveIfChanged() tries again after a
    // failure.
    changed_ = false;
    return true;
}

bool Preferences::SaveIfChanged() {
    return changed_ ? Save() : true;
}

}  // namespace engine
