// Resolution and creation of the data folder.
#include "engine/base/DataFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Picks the data folder and creates it when needed. Path gets the location from Resolve, which
// works it out afresh on each call: the override first, then three environment variables, then a
// folder under the current directory. The override and its mutex are function-local statics, and
// both SetOverride and Resolve hold the mutex while they touch the override.
std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> path;
    return path;
}

// A variable set to an empty string counts as unset, so Resolve moves on to the next one.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value && *value) ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder::Resolve() {
    {
        std::lock_guard lock(OverrideMutex());
        if (Override()) return *Override();
    }
    if (const char* dir = NonEmptyEnv("DEEPVAULT_DATA_DIR")) return dir;
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "deepvault";
    if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local/share/deepvault";
    return std::filesystem::current_path() / "deepvault-data";
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path path = Resolve();
    std::error_code error;
    // A failed check also gives false here; create_directories then sets the code anew, so only
    // its own failure is logged.
    if (!std::filesystem::exists(path, error)) {
        std::filesystem::create_directories(path, error);
        if (error) {
            Log::Error("cannot create the data folder: " + error.message());
            return path;
        }
        // The folder holds the save and the preferences: nobody else reads it.
        ::chmod(path.c_str(), S_IRWXU);
    }
    return path;
}

void DataFolder::SetOverride(std::optional<std::filesystem::path> path) {
    std::lock_guard lock(OverrideMutex());
    Override() = std::move(path);
}

}  // namespace engine
