// Fuzzes the reader of platform.json: any text must give settings or no settings with a reason,
// never settings from text that is no JSON, and settings that are read must write out and read
// back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Json.h"
#include "engine/io/JsonWriter.h"
#include "platform/PlatformSettings.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<platform::PlatformSettings> settings = platform::PlatformSettings::Parse(text, &error);
    const bool json = engine::ParseJson(text).has_value();
    if (!settings) {
        Require(!error.empty());
        return 0;
    }
    Require(json && error.empty());
    const std::string written = engine::ToJsonText(*settings);
    std::string again;
    const std::optional<platform::PlatformSettings> reread = platform::PlatformSettings::Parse(written, &again);
    Require(reread && again.empty());
    Require(engine::ToJsonText(*reread) == written);
    return 0;
}
