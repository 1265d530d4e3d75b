// Read-only game resources under the asset root: text and JSON assets by resource path
// ("Tables/Card" is <root>/Tables/Card.json), and folder listings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What a read gives back: the value, or an error text that names the resource and the cause
// ("Tables/Card: no such resource (/path/assets/Tables/Card.json)"). Reads never throw and
// never log; the caller decides how loud a missing resource is.
template <class T>
class ResourceResult {
public:
    ResourceResult(T value) : value_(std::move(value)) {}
    static ResourceResult Failure(std::string error) {
        ResourceResult result;
        result.error_ = std::move(error);
        return result;
    }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    // Only valid when Ok().
    T& Value() { return *value_; }
    const T& Value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Empty when Ok().
    const std::string& Error() const { return error_; }

private:
    ResourceResult() = default;
    std::optional<T> value_;
    std::string error_;
};

class Resources {
public:
    // The asset root: $DEEPVAULT_ASSETS when set, else an "assets" folder beside the executable,
    // else the source tree's assets folder the build was made from.
    static std::filesystem::path Root();
    // The assets folder of the source tree this build was made from (tests and benchmarks).
    static std::filesystem::path SourceRoot();
    // Tests point the root at a fixture folder; nullopt goes back to the lookup above.
    static void SetRootOverride(std::optional<std::filesystem::path> root);

    // The file a resource path names, with `extension` added when the path has none.
    // Resource paths are relative, '/'-separated and may not climb out of the root: an empty,
    // absolute or ".."-holding path gives nullopt.
    static std::optional<std::filesystem::path> FileOf(std::string_view resourcePath,
                                                       std::string_view extension = ".json");
    // True when the resource exists as a regular file (the same lookup as LoadText).
    static bool Exists(std::string_view resourcePath);

    // A text asset: the path as given when it names a file, else with ".json", else ".txt".
    static ResourceResult<std::string> LoadText(std::string_view resourcePath);
    // A JSON asset (".json" added when the path has no extension), members kept in text order.
    // A parse error is an error result naming the resource and the byte where parsing stopped.
    static ResourceResult<nlohmann::ordered_json> LoadJson(std::string_view resourcePath);

    // Resource paths of the regular files directly inside `folder` ("Tables" gives "Tables/Card",
    // ...), sorted by name, without extension. A non-empty `extension` (".json") keeps only the
    // files that end in it, compared without case.
    static ResourceResult<std::vector<std::string>> List(std::string_view folder,
                                                         std::string_view extension = {});
};

}  // namespace engine
