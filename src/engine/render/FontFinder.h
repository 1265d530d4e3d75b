// FontFinder: locates the font files the game draws with: where Debian's font packages install
// them, or else through fontconfig.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One face of a font file (collections such as .ttc hold several).
struct FontFile {
    std::filesystem::path path;
    int faceIndex = 0;
};

class FontFinder {
public:
    // The file of a family as fontconfig knows it; nullopt when fontconfig's best match is
    // another family (it always answers with something) or the file does not exist.
    static std::optional<FontFile> ByFamily(const std::string& family);
    // The first candidate that exists as a regular file.
    static std::optional<FontFile> FirstExisting(const std::vector<FontFile>& candidates);

    // The game's faces: Noto Sans CJK KR (Latin and Hangul) and DejaVu Sans (symbols and the
    // glyphs the first lacks), from the Debian paths or fontconfig. Both throw std::runtime_error
    // naming the family, the package and the places looked in when the font is not installed.
    static FontFile Primary();
    static FontFile Fallback();
};

}  // namespace engine
