// Font look-up through fontconfig, with the Debian package paths as a second chance.
#include "engine/render/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine {
namespace {

// Finds a font file on disk for each of the two faces the game uses. Primary and Fallback each
// hand Require a family name, a list of fixed paths and a package name; Require returns the first
// path that exists, then tries ByFamily, and throws when both give nothing. IsFile decides on both
// routes whether a path counts. Lower serves the family comparison; its lambda takes unsigned char
// because std::tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsFile(const std::filesystem::path& path) {
    // The error_code overload makes a missing or unreadable path come back as false instead of an
    // exception, so the search moves on to the next candidate.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

FontFile Require(const std::string& family, const std::vector<FontFile>& candidates, const char* package) {
    // The packages' own paths first: the same files on every Debian machine, found without asking
    // fontconfig (which keeps a little memory it never frees); fontconfig for other layouts.
    if (auto found = FontFinder::FirstExisting(candidates)) return *found;
    if (auto found = FontFinder::ByFamily(family)) return *found;
    std::string message = "font not found: " + family + " (install the Debian package " + package +
                          "); looked through fontconfig and in";
    for (const FontFile& candidate : candidates)
        message += " " + candidate.path.string();
    throw std::runtime_error(message);
}

}  // namespace

std::optional<FontFile> FontFinder::ByFamily(const std::string& family) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return std::nullopt;
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<FontFile> found;
    bool sameFamily = false;
    FcChar8* name = nullptr;
    // A font can list several family names, for example one per language, so each is compared,
    // ignoring case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) sameFamily = true;
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // file points into match, so the path is copied out before match is destroyed below; index
        // stays 0 if the pattern has none.
        FontFile candidate{reinterpret_cast<const char*>(file), index};
        if (IsFile(candidate.path)) found = candidate;
    }
    FcPatternDestroy(match);
    return found;
}

std::optional<FontFile> FontFinder::FirstExisting(const std::vector<FontFile>& candidates) {
    for (const FontFile& candidate : candidates) {
        if (IsFile(candidate.path)) return candidate;
    }
    return std::nullopt;
}

FontFile FontFinder::Primary() {
    // Face 1 of the collection is the Korean cut (0 Japanese, 2 Simplified Chinese, ...).
    return Require("Noto Sans CJK KR",
                   {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1},
                    {"/usr/share/fonts/opentype/noto-cjk/NotoSansCJK-Regular.ttc", 1}},
                   "fonts-noto-cjk");
}

FontFile FontFinder::Fallback() {
    return Require("DejaVu Sans", {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}},
                   "fonts-dejavu-core");
}

}  // namespace engine
