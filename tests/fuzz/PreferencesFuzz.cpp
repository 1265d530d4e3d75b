// Fuzzes the preferences file reader: any bytes in preferences.json must load as the values they
// hold (ints, floats and texts; anything else dropped with a warning) or, when they are no JSON
// object, be set aside as "<file>.corrupt" byte for byte with an error; what loads saves and
// reloads unchanged.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "QuietLog.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
    if (!condition) std::abort();
}

// A folder of this process's own, made anew for each input and removed after it: libFuzzer ends
// without running exit handlers, so nothing may be left for one.
class Folder {
public:
    Folder() {
        // A memory-backed folder where there is one: every save syncs, and on a disk that costs
        // most of the run.
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        path_ = base / ("deepvault-prefs-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(path_, error);
        fs::create_directories(path_);
    }
    ~Folder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The member as the preferences promise to read it, checked through the public getters.
void CheckMember(const engine::Preferences& prefs, const std::string& key, const engine::Json& value) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(kMax)) {
        Require(prefs.GetInt(key, -1) == static_cast<int32_t>(value.get<uint64_t>()));
    } else if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= kMin &&
               value.get<int64_t>() <= kMax) {
        Require(prefs.GetInt(key, -1) == static_cast<int32_t>(value.get<int64_t>()));
        Require(prefs.GetInt(key, 1) == static_cast<int32_t>(value.get<int64_t>()));
    } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
               std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
        Require(prefs.GetFloat(key, std::numeric_limits<float>::quiet_NaN()) == static_cast<float>(value.get<double>()));
    } else if (value.is_string()) {
        Require(prefs.GetString(key, "a") == value.get<std::string>());
        Require(prefs.GetString(key, "b") == value.get<std::string>());
    } else {
        Require(!prefs.HasKey(key));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<engine::CaptureLogSink> log = QuietCapture();
    const Folder folder;
    const fs::path file = folder.Path() / "preferences.json";
    fs::path aside = file;
    aside += ".corrupt";
    WriteBytes(file, bytes);

    const std::optional<engine::Json> json = engine::ParseJson(bytes);
    engine::Preferences prefs(file);
    Require(!prefs.Changed());
    if (!json || !json->is_object()) {
        Require(log->Count(engine::LogLevel::Error, "is corrupt") == 1);
        Require(!fs::exists(file) && ReadBytes(aside) == bytes);
        // Nothing of a corrupt file is kept: a save writes an empty object.
        Require(prefs.Save());
        const std::optional<engine::Json> saved = engine::ParseJson(ReadBytes(file));
        Require(saved && saved->is_object() && saved->empty());
        return 0;
    }
    Require(!fs::exists(aside) && log->Count(engine::LogLevel::Error) == 0);
    size_t dropped = 0;
    for (const auto& member : json->items()) {
        CheckMember(prefs, member.key(), member.value());
        if (!prefs.HasKey(member.key())) ++dropped;
    }
    Require(log->Count(engine::LogLevel::Warning, "ignored") == dropped);

    // What was read writes out and reads back the same, and a second save writes the same bytes.
    Require(prefs.Save());
    const std::string first = ReadBytes(file);
    engine::Preferences reloaded(file);
    Require(reloaded.Save());
    Require(ReadBytes(file) == first);
    for (const auto& member : json->items()) {
        if (prefs.HasKey(member.key())) CheckMember(reloaded, member.key(), member.value());
    }
    return 0;
}
