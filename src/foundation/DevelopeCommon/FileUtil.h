// FileUtil: SHA-1 digests of files and bytes, and paths in the persistent data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DevelopeCommon {

class FileUtil {
public:
    // The persistent data folder.
    static std::string LocalRep();
    // "{0}/{1}" of that folder and the name.
    static std::string ConvertToLocalRep(std::string_view file_name);
    // SHA-1 as 40 upper-case hexadecimal digits; nullopt without the file.
    static std::optional<std::string> FileHash(const std::filesystem::path& filename);
    static std::string FileHash(const std::vector<uint8_t>& bytes);
};

}  // namespace DevelopeCommon
