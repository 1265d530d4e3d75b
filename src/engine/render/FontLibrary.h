// FontLibrary: the game's two faces (a primary face for Latin and Hangul, a fallback for the
// glyphs it lacks) at every pixel size in use, the per-glyph choice between them, and the shared
// cache of text runs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Bitmap.h"
#include "engine/render/Color.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontFinder.h"
#include "engine/render/GlyphRun.h"

namespace engine {

enum class FontKind : uint8_t { Primary = 0, Fallback = 1 };

class FontLibrary {
public:
    // Sizes outside this range are clamped, pixels.
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

    // Finds the installed faces (FontFinder); throws std::runtime_error when one is missing.
    FontLibrary();
    // Opens the given files; throws std::runtime_error when one cannot be opened.
    FontLibrary(FontFile primary, FontFile fallback);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const FontFile& File(FontKind kind) const { return kind == FontKind::Primary ? primary_ : fallback_; }
    std::shared_ptr<FontFace> Face(FontKind kind, int pixelSize);
    // The primary face when it has the glyph, else the fallback when that has it, else the
    // primary (which draws its "missing glyph" box).
    FontKind KindFor(char32_t codePoint);
    bool Covers(char32_t codePoint) {
        return KindFor(codePoint) == FontKind::Primary || FallbackHas(codePoint);
    }

    // A shared run of text in one face; empty text gives null.
    std::shared_ptr<const GlyphRun> Run(FontKind kind, int pixelSize, const std::string& text);

    // One line with per-glyph fallback, measured or drawn white-tinted-to-colour into a picture
    // (placeholder labels).
    glm::ivec2 MeasureLine(std::string_view utf8, int pixelSize);
    std::optional<Bitmap> RenderLine(std::string_view utf8, int pixelSize, const Color& color);

    // The current view's fonts, or null when no view exists.
    static FontLibrary* Current();

private:
    struct Piece {
        FontKind kind;
        std::string text;
    };
    std::vector<Piece> SplitByFace(std::string_view utf8);
    bool FallbackHas(char32_t codePoint);

    FontFile primary_;
    FontFile fallback_;
    std::map<std::pair<int, int>, std::shared_ptr<FontFace>> faces_;
    std::unordered_map<char32_t, uint8_t> coverage_;  // bit 0 primary has it, bit 1 fallback has it
    std::unordered_map<std::string, std::weak_ptr<const GlyphRun>> runs_;
    size_t runsAtLastPurge_ = 0;
};

}  // namespace engine
