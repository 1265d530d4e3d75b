// The byte layout of a save file: a header line with the number of strings, then each string as a
// length and checksum line followed by its bytes. A cut or damaged file still yields the whole
// strings before the damage.
//
//   DVSAVE 1 <count> <crc32 of "DVSAVE 1 <count>", 8 hex digits>\n
//   <byte length> <crc32 of the bytes, 8 hex digits>\n<bytes>\n        (once per string)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SaveFileParse {
    bool whole = false;                 // header, every announced string, nothing after them
    bool headerValid = false;
    size_t announced = 0;               // count in the header (0 when the header is unreadable)
    std::vector<std::string> strings;   // every string when whole, else the intact prefix
    std::string problem;                // what was wrong, for the log (never the content)
};

class SaveFileFormat {
public:
    static std::string Encode(const std::vector<std::string>& strings);
    static SaveFileParse Decode(std::string_view bytes);
};

}  // namespace engine
