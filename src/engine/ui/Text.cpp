// UI labels: layout at screen scale, cached, and drawn as tinted text runs.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/QuadGeometry.h"

namespace engine {

void Text::SetFontSize(int size) {
    fontSize_ = std::max(1, size);
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    bestFit_ = on;
    // Keeps 1 <= minimum <= maximum. Arguments of 40 and 10 in the wrong order give 10 for both.
    minSize_ = std::max(1, std::min(minSize, maxSize));
    maxSize_ = std::max(minSize_, maxSize);
}

// Turns UI units into screen pixels: size 28 at scale 1.5 is laid out at 42. The result also
// serves as the cache key, so anything that affects the layout has to be included here.
TextLayoutSettings Text::Settings(float scale) const {
    TextLayoutSettings s;
    s.text = text_;
    s.richText = richText_;
    s.fontPixels = static_cast<int>(std::lround(fontSize_ * scale));
    RectTransform* rect = GetRectTransform();
    glm::vec2 size = rect ? rect->Size() : glm::vec2(0.0f);
    s.box = size * scale;
    s.alignment = alignment_;
    s.wrap = horizontal_ == HorizontalWrapMode::Wrap;
    s.truncate = vertical_ == VerticalWrapMode::Truncate;
    s.bestFit = bestFit_;
    s.minPixels = static_cast<int>(std::lround(minSize_ * scale));
    s.maxPixels = static_cast<int>(std::lround(maxSize_ * scale));
    s.lineSpacing = lineSpacing_;
    // Sizes are whole pixels; a box is too, so a label that shakes by a fraction keeps its layout.
    s.box = glm::round(s.box);
    return s;
}

const TextLayoutResult& Text::LayoutAt(float scale) const {
    if (scale <= 0) scale = 1.0f;
    FontLibrary* fonts = FontLibrary::Current();
    if (!fonts) {
        // Static because the caller receives a reference that must outlive this call.
        static const TextLayoutResult empty;
        return empty;
    }
    TextLayoutSettings settings = Settings(scale);
    // Setters don't invalidate anything; a change is noticed here by comparing settings. The
    // returned reference is to the single cached layout, so a later call with other settings
    // changes what it refers to.
    if (!cachedSettings_ || !(*cachedSettings_ == settings)) {
        cached_ = TextLayout::Build(settings, *fonts);
        cachedSettings_ = std::move(settings);
    }
    // Kept for PreferredSize, which has no draw context to take a scale from.
    cachedScale_ = scale;
    return cached_;
}

const TextLayoutResult& Text::Layout() const {
    // The length of the matrix's y column is the number of screen pixels per UI unit, whatever the
    // label's rotation.
    float scale = Owner() ? glm::length(glm::vec2(LocalToScreen()[1])) : 1.0f;
    return LayoutAt(scale > 0 ? scale : 1.0f);
}

std::optional<float> Text::PreferredSize(RectAxis axis) const {
    FontLibrary* fonts = FontLibrary::Current();
    if (!fonts) return std::nullopt;
    const float scale = cachedScale_ > 0 ? cachedScale_ : 1.0f;
    // Measures at the last used scale with a separate build, leaving the drawn layout in the cache
    // alone. Best fit and truncation are off because both would tie the answer to the current box
    // height.
    TextLayoutSettings s = Settings(scale);
    s.bestFit = false;
    s.truncate = false;
    if (axis == RectAxis::Horizontal) {
        s.wrap = false;
        s.box = glm::vec2(0.0f);
        // Back from pixels to UI units.
        return TextLayout::Build(s, *fonts).contentSize.x / scale;
    }
    return TextLayout::Build(s, *fonts).contentSize.y / scale;
}

void Text::Populate(GraphicDrawContext& context) const {
    if (text_.empty()) return;
    RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const float scale = context.PixelScale();
    // Positions and sizes are divided by the scale below, so a label shrunk to almost nothing is
    // skipped.
    if (scale <= 1e-4f) return;
    const TextLayoutResult& layout = LayoutAt(scale);
    const Color base = FinalColor(context);
    const engine::Rect box = rect->GetRect();
    DrawState state = context.state;
    for (const TextPiece& piece : layout.pieces) {
        if (!piece.run) continue;
        Color color = base;
        // A colour tag replaces the label's own colour but still takes the state tint. Its alpha
        // is multiplied by the label's final alpha, so 0.5 within a label at 0.8 draws at 0.4.
        if (piece.color) {
            color = *piece.color * StateTint();
            color.a = piece.color->a * base.a;
        }
        const glm::vec2 size = glm::vec2(piece.run->Size()) / scale;
        // Layout positions run down from the top in pixels, while the rectangle's y runs up. With
        // scale 2, a top at 50 and a piece at y = 20, the piece's top is at 40; a run 30 pixels
        // high then reaches down to 25.
        const glm::vec2 topLeft(box.x + piece.position.x / scale, box.YMax() - piece.position.y / scale);
        engine::Rect local{topLeft.x, topLeft.y - size.y, size.x, size.y};
        state.texture = piece.run.get();
        const glm::ivec2 pixels = piece.run->Size();
        AddLocalQuad(context.list, state, context.localToScreen, local,
                     {0, 0, static_cast<float>(pixels.x), static_cast<float>(pixels.y)}, color);
    }
}

}  // namespace engine
