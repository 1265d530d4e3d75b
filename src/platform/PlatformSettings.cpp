// Reading the platform settings.
#include "platform/PlatformSettings.h"

#include "engine/io/JsonReader.h"

namespace platform {

std::optional<PlatformSettings> PlatformSettings::Parse(std::string_view text, std::string* error) {
    return engine::ReadJsonText<PlatformSettings>(text, error);
}

}  // namespace platform
