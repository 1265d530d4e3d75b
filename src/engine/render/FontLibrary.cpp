// Faces by size, glyph coverage and the shared run cache.
#include "engine/render/FontLibrary.h"

#include <algorithm>

#include "engine/render/Utf8Reader.h"
#include "engine/render/View.h"

namespace engine {
namespace {
// Coverage is a property of the file; any size answers it.
constexpr int kCoverageSize = 16;
}  // namespace

FontLibrary::FontLibrary() : FontLibrary(FontFinder::Primary(), FontFinder::Fallback()) {}

FontLibrary::FontLibrary(FontFile primary, FontFile fallback)
    : primary_(std::move(primary)), fallback_(std::move(fallback)) {
    // Open both at once so that a broken file is an error at start, not at the first label.
    Face(FontKind::Primary, kCoverageSize);
    Face(FontKind::Fallback, kCoverageSize);
}

std::shared_ptr<FontFace> FontLibrary::Face(FontKind kind, int pixelSize) {
    // Clamping comes before the key is made, so sizes 600 and 900 share the one face stored under
    // 512.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto key = std::make_pair(static_cast<int>(kind), pixelSize);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    auto face = std::make_shared<FontFace>(File(kind), pixelSize);
    faces_.emplace(key, face);
    return face;
}

// The faces are asked about a code point once and the answer is kept in coverage_, misses
// included. Bits 3 and 1 give the primary, 2 the fallback, and 0 the primary again.
FontKind FontLibrary::KindFor(char32_t codePoint) {
    auto it = coverage_.find(codePoint);
    uint8_t bits;
    if (it != coverage_.end()) {
        bits = it->second;
    } else {
        bits = 0;
        if (Face(FontKind::Primary, kCoverageSize)->HasGlyph(codePoint)) bits |= 1;
        if (Face(FontKind::Fallback, kCoverageSize)->HasGlyph(codePoint)) bits |= 2;
        coverage_.emplace(codePoint, bits);
    }
    if (bits & 1) return FontKind::Primary;
    if (bits & 2) return FontKind::Fallback;
    return FontKind::Primary;
}

bool FontLibrary::FallbackHas(char32_t codePoint) {
    // Called for its side effect: it guarantees the coverage_ entry, so the operator[] below reads
    // real bits instead of inserting a zero.
    KindFor(codePoint);
    return (coverage_[codePoint] & 2) != 0;
}

std::shared_ptr<const GlyphRun> FontLibrary::Run(FontKind kind, int pixelSize, const std::string& text) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    std::string key;
    key.reserve(text.size() + 8);
    // The fallback at size 24 with the text "ab" has the key "124:ab". The kind is one digit and
    // the first colon ends the size, so colons in the text cannot make two keys collide.
    key += static_cast<char>('0' + static_cast<int>(kind));
    key += std::to_string(pixelSize);
    key += ':';
    key += text;
    auto it = runs_.find(key);
    if (it != runs_.end()) {
        // The cache holds weak pointers only, so an entry may outlive its run; an expired one is
        // rebuilt and overwritten below.
        if (auto alive = it->second.lock()) return alive;
    }
    auto run = std::make_shared<const GlyphRun>(Face(kind, pixelSize), text);
    runs_[key] = run;
    // Drop the entries of runs no label holds any more, now and then.
    if (runs_.size() > 2 * runsAtLastPurge_ + 256) {
        // With runsAtLastPurge_ at 0 the first purge comes at 257 entries; if 100 survive it, the
        // next comes at 457. The run just made survives, as the local pointer holds it.
        std::erase_if(runs_, [](const auto& entry) { return entry.second.expired(); });
        runsAtLastPurge_ = runs_.size();
    }
    return run;
}

std::vector<FontLibrary::Piece> FontLibrary::SplitByFace(std::string_view utf8) {
    std::vector<Piece> pieces;
    Utf8Reader reader(utf8);
    while (!reader.AtEnd()) {
        char32_t c = reader.Next();
        FontKind kind = KindFor(c);
        // A new piece starts only when the face changes, so the pieces read in sequence keep the
        // code points in their original order.
        if (pieces.empty() || pieces.back().kind != kind) pieces.push_back({kind, {}});
        Utf8Reader::Append(pieces.back().text, c);
    }
    return pieces;
}

glm::ivec2 FontLibrary::MeasureLine(std::string_view utf8, int pixelSize) {
    // The height is the primary's even for empty text or a line drawn wholly in the fallback.
    glm::ivec2 size(0, Face(FontKind::Primary, pixelSize)->Height());
    for (const Piece& piece : SplitByFace(utf8))
        size.x += Face(piece.kind, pixelSize)->Measure(piece.text).x;
    return size;
}

std::optional<Bitmap> FontLibrary::RenderLine(std::string_view utf8, int pixelSize, const Color& color) {
    glm::ivec2 size = MeasureLine(utf8, pixelSize);
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    auto primary = Face(FontKind::Primary, pixelSize);
    Bitmap out(size.x, size.y);
    int x = 0;
    for (const Piece& piece : SplitByFace(utf8)) {
        auto face = Face(piece.kind, pixelSize);
        auto drawn = face->Render(piece.text);
        if (!drawn) continue;
        // Baselines line up: the fallback's ascent differs from the primary's.
        int y0 = primary->Ascent() - face->Ascent();
        for (int y = 0; y < drawn->Height(); ++y) {
            for (int px = 0; px < drawn->Width(); ++px) {
                // Pieces are rendered white, so only their alpha matters here; the colour comes
                // from the argument.
                float coverage = drawn->Pixel(px, y).a;
                if (coverage > 0) out.BlendPixel(x + px, y0 + y, color, coverage);
            }
        }
        x += drawn->Width();
    }
    return out;
}

FontLibrary* FontLibrary::Current() {
    View* view = View::Current();
    return view ? view->Fonts() : nullptr;
}

}  // namespace engine
