// Preferences: a small per-user store of int, float and text values under text keys, kept as one
// JSON file in the data folder ("preferences.json"). Set changes memory only; Save() writes the
// whole file atomically. A missing file reads as empty; a corrupt one is logged, set aside as
// "<file>.corrupt" and read as empty, so the next save cannot destroy what was in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/Dictionary.h"

namespace engine {

class Preferences {
public:
    // Loads the file at once.
    explicit Preferences(std::filesystem::path file);

    // The preferences of the current data folder. Pointing the data folder elsewhere (a test's
    // temporary folder) gives that folder's preferences from the next call on; unsaved changes of
    // the previous folder are saved first.
    static Preferences& Default();
    // Saves the default preferences if they changed since the last save; the executable calls it
    // when the application quits.
    static void SaveDefaultIfChanged();

    // A value of another type under the key reads as the fallback.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // A set replaces whatever the key held, of any type. A float that is not finite cannot be
    // kept in the file and is refused with a warning.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file (temporary file, flush, rename). False, with an error logged, when it fails;
    // the values stay in memory and the old file stays as it was.
    bool Save();
    bool SaveIfChanged();
    bool Changed() const { return changed_; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    void Load();

    std::filesystem::path file_;
    Dictionary<std::string, Value> values_;
    bool changed_ = false;
};

}  // namespace engine
