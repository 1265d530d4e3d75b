// JSON text in and out: parsing that never throws, refuses pathological nesting and stays linear on
// large objects; printing that never throws; JSON pointer texts for error messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Every JSON value of the engine keeps object members in text or insertion order.
using Json = nlohmann::ordered_json;

// Deeper nesting than this is refused: it is never authored, and copying or printing such a value
// would recurse once per level.
inline constexpr int kJsonMaxDepth = 128;

// The parsed value, or nullopt with `error` (when given) set to "not valid JSON at byte N: ..." or
// "nested deeper than 128 levels".
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

struct JsonTextStyle {
    int indent = -1;  // -1 compact; else spaces per level, with a line feed between members
};
// The value as text. Strings holding invalid UTF-8 have the bad bytes replaced by U+FFFD.
std::string DumpJson(const Json& value, JsonTextStyle style = {});

// RFC 6901 pointer texts: "" is the whole document, "/data/a~1b/3" names member "a/b" of "data" and
// then index 3.
std::string JsonPointerEscape(std::string_view key);

}  // namespace engine
