// Where the player's data lives: DEEPVAULT_DATA_DIR, else $XDG_DATA_HOME/deepvault, else
// ~/.local/share/deepvault. The folder is created on first use, readable by the user only.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class DataFolder {
public:
    // The folder, created if missing. Creation failures are logged; the path is still returned
    // so that the caller's own file operation reports the error it meets.
    static std::filesystem::path Path();
    // Tests point the folder at a temporary directory; nullopt goes back to the environment.
    static void SetOverride(std::optional<std::filesystem::path> path);
    // The folder the environment names, without creating it.
    static std::filesystem::path Resolve();
};

}  // namespace engine
