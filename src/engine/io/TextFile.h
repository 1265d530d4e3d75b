// Whole-file text reads and crash-safe whole-file writes for files of the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/Resources.h"

namespace engine {

class TextFile {
public:
    // The whole file as bytes; a missing or unreadable file is an error result naming the path.
    static ResourceResult<std::string> Read(const std::filesystem::path& path);
    // Replaces the file so that a crash at any point leaves either the old or the new content:
    // writes "<name>.tmp" beside it, flushes it to disk, then renames it over the file. Returns
    // an empty text on success, else the error (the old file is left as it was).
    static std::string WriteAtomically(const std::filesystem::path& path, std::string_view text);
};

}  // namespace engine
