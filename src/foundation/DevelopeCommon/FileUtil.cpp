// SHA-1 digests and persistent-folder paths.
#include "foundation/DevelopeCommon/FileUtil.h"

#include <openssl/sha.h>

#include <array>
#include <fstream>
#include <iterator>

#include "engine/base/DataFolder.h"

namespace DevelopeCommon {

namespace {
// Computes SHA-1 digests as text and builds paths under the data folder. The path overload of
// FileHash loads the whole file and passes it to the byte overload, whose raw digest goes through
// UpperHex.
std::string UpperHex(const unsigned char* bytes, size_t length) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        // The high four bits come first and leading zeros stay, so byte 0x0A gives "0A" and the
        // length is exactly twice the byte count.
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}
}  // namespace

std::string FileUtil::LocalRep() {
    return engine::DataFolder::Path().string();
}

std::string FileUtil::ConvertToLocalRep(std::string_view file_name) {
    return LocalRep() + "/" + std::string(file_name);
}

std::optional<std::string> FileUtil::FileHash(const std::filesystem::path& filename) {
    std::error_code error;
    // With the error_code overload a failed lookup gives nullopt instead of throwing; a directory
    // gives nullopt too.
    if (!std::filesystem::is_regular_file(filename, error)) return std::nullopt;
    std::ifstream in(filename, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file yields an empty vector and so still gets a digest, not nullopt.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FileHash(bytes);
}

std::string FileUtil::FileHash(const std::vector<uint8_t>& bytes) {
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
    SHA1(bytes.data(), bytes.size(), digest.data());
    return UpperHex(digest.data(), digest.size());
}

}  // namespace DevelopeCommon
