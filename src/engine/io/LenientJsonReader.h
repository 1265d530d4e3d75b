// LenientJsonReader: the field reads of asset files that tolerate faults (skeletons, animator
// controllers). A missing field keeps its default; a field of the wrong kind keeps it too and leaves
// a warning that says where it was. Its value checks also serve the stricter particle settings.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/render/Color.h"

namespace engine {

class LenientJsonReader {
public:
    // Colours by name, as a file may declare them before using them.
    using Palette = std::map<std::string, Color, std::less<>>;

    // Warnings go to `warnings` (none kept when null).
    explicit LenientJsonReader(std::vector<std::string>* warnings) : warnings_(warnings) {}

    // Sets `error` when asked for one and gives false, so a reader can `return Fail(error, ...)`.
    static bool Fail(std::string* error, std::string text);
    void Warn(std::string text);

    // The field `key` of `object`, or `fallback` when it is missing. A field of another kind warns
    // ("<where>: "<key>" is not ...") and gives the fallback.
    float Number(const Json& object, const char* key, float fallback, const std::string& where);
    int Integer(const Json& object, const char* key, int fallback, const std::string& where);
    bool Flag(const Json& object, const char* key, bool fallback, const std::string& where);
    // "" when the field is missing or null.
    std::string Text(const Json& object, const char* key, const std::string& where);
    // A colour code, or a name from `palette` (which is looked up first).
    Color ColorOf(const Json& object, const char* key, Color fallback, const std::string& where,
                  const Palette* palette = nullptr);

    // What the reads above accept, for readers that treat a bad value their own way: a number that
    // is finite as read, a whole number, true or false, a colour code or palette name.
    static std::optional<float> AsNumber(const Json& value);
    static std::optional<int> AsInteger(const Json& value);
    static std::optional<bool> AsFlag(const Json& value);
    static std::optional<Color> AsColor(const Json& value, const Palette* palette = nullptr);

private:
    std::vector<std::string>* warnings_;
};

}  // namespace engine
