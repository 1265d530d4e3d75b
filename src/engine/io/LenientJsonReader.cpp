// Tolerant field reads with warnings.
#include "engine/io/LenientJsonReader.h"

#include <cmath>

namespace engine {

// Reads single fields out of parsed JSON and turns every fault into a default plus a message.
// Number, Integer, Flag and ColorOf look the key up, return the fallback if it is missing, pass
// the value to the matching As check, and warn when that check gives nothing. Text follows the
// same path with its own test. The As checks are static and report nothing themselves. The only
// state is the pointer to the caller's warning list, which must outlive the reader.
bool LenientJsonReader::Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

void LenientJsonReader::Warn(std::string text) {
    if (warnings_) warnings_->push_back(std::move(text));
}

std::optional<float> LenientJsonReader::AsNumber(const Json& value) {
    // Whole numbers pass too, so 3 reads as 3.0f.
    if (value.is_number() && std::isfinite(value.get<double>())) return value.get<float>();
    return std::nullopt;
}

std::optional<int> LenientJsonReader::AsInteger(const Json& value) {
    // The JSON kind decides, not the value: 3 passes, while 3.0 is stored as a float and is
    // refused.
    if (value.is_number_integer()) return value.get<int>();
    return std::nullopt;
}

std::optional<bool> LenientJsonReader::AsFlag(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    return std::nullopt;
}

std::optional<Color> LenientJsonReader::AsColor(const Json& value, const Palette* palette) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    // A palette entry wins even if its name also reads as a colour code; only unknown names reach
    // Parse.
    if (palette) {
        if (auto named = palette->find(text); named != palette->end()) return named->second;
    }
    return Color::Parse(text);
}

float LenientJsonReader::Number(const Json& object, const char* key, float fallback,
                                const std::string& where) {
    // find gives end() on a value that is no object, so that case takes the fallback silently.
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (std::optional<float> value = AsNumber(*it)) return *value;
    Warn(where + ": \"" + key + "\" is not a number");
    return fallback;
}

int LenientJsonReader::Integer(const Json& object, const char* key, int fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (std::optional<int> value = AsInteger(*it)) return *value;
    Warn(where + ": \"" + key + "\" is not a whole number");
    return fallback;
}

bool LenientJsonReader::Flag(const Json& object, const char* key, bool fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (std::optional<bool> value = AsFlag(*it)) return *value;
    Warn(where + ": \"" + key + "\" is not true or false");
    return fallback;
}

std::string LenientJsonReader::Text(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    // Null counts as missing here, whereas the other reads warn about it.
    if (it == object.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    Warn(where + ": \"" + key + "\" is not a text");
    return {};
}

Color LenientJsonReader::ColorOf(const Json& object, const char* key, Color fallback,
                                 const std::string& where, const Palette* palette) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (std::optional<Color> color = AsColor(*it, palette)) return *color;
    Warn(where + ": \"" + key + "\" is not a colour of the palette nor a colour code");
    return fallback;
}

}  // namespace engine
