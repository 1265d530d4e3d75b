// Font faces on SDL_ttf.
#include "engine/render/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <mutex>
#include <stdexcept>

#include "engine/base/Log.h"

namespace engine {
namespace {

// SDL_ttf is initialised while any face lives and shut down with the last one.
std::shared_ptr<void> AcquireLibrary() {
    static std::mutex mutex;
    static std::weak_ptr<void> current;
    std::lock_guard lock(mutex);
    if (auto alive = current.lock()) return alive;
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
    // The pointer value 1 is never dereferenced; it only has to be non-null, since the test on
    // current.lock() above would take a live handle holding null for an expired one. The deleter
    // runs when the last holder lets go.
    std::shared_ptr<void> library(reinterpret_cast<void*>(1), [](void*) { TTF_Quit(); });
    current = library;
    return library;
}

}  // namespace

FontFace::FontFace(const FontFile& file, int pixelSize) : library_(AcquireLibrary()), pixelSize_(pixelSize) {
    // library_ is initialised before this body runs, so SDL_ttf is up. If the open fails, the
    // throw releases library_ again and there is no font to close.
    font_ = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.faceIndex);
    if (!font_) {
        throw std::runtime_error("cannot open font " + file.path.string() + " (face " +
                                 std::to_string(file.faceIndex) + "): " + TTF_GetError());
    }
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    ascent_ = TTF_FontAscent(font_);
    descent_ = TTF_FontDescent(font_);
    height_ = TTF_FontHeight(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
}

FontFace::~FontFace() {
    // The font is closed in the body, before library_ is destroyed, because releasing the last
    // handle calls TTF_Quit.
    if (font_) TTF_CloseFont(font_);
}

bool FontFace::HasGlyph(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(font_, codePoint) != 0;
}

glm::ivec2 FontFace::Measure(std::string_view utf8) const {
    if (utf8.empty()) return {0, height_};
    // SDL_ttf reads up to a terminating zero, which a string_view need not have, hence the copy.
    std::string text(utf8);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return {0, height_};
    return {w, h};
}

std::optional<Bitmap> FontFace::Render(std::string_view utf8) const {
    if (utf8.empty()) return std::nullopt;
    std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Error(std::string("cannot render text: ") + TTF_GetError());
        return std::nullopt;
    }
    std::optional<Bitmap> image = Bitmap::FromSurface(surface);
    // The surface belongs to this caller and is freed whether or not the conversion gave a bitmap.
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace engine
