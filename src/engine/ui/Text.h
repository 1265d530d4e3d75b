// Text: a UI label: text (rich-text colour tags when enabled), a font size in UI units, colour,
// alignment in its rectangle, wrapping or overflow, truncation, best fit and line spacing. The
// layout is made at the size the label shows on screen, so it is crisp at any canvas scale, and
// kept until something that changes it changes.
#pragma once

#include <optional>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    // Sizes below 1 count as 1.
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    HorizontalWrapMode HorizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontal_ = mode; }
    VerticalWrapMode VerticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { vertical_ = mode; }
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    bool BestFit() const { return bestFit_; }
    // Best fit picks the largest size from min..max (UI units) at which the text fits its rectangle.
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);
    int BestFitMinSize() const { return minSize_; }
    int BestFitMaxSize() const { return maxSize_; }

    // The layout at the label's current screen scale (empty without fonts).
    const TextLayoutResult& Layout() const;
    // Width of the unwrapped text and height of the text wrapped to the current width, UI units.
    std::optional<float> PreferredSize(RectAxis axis) const override;

protected:
    void Populate(GraphicDrawContext& context) const override;

private:
    TextLayoutSettings Settings(float pixelScale) const;
    const TextLayoutResult& LayoutAt(float pixelScale) const;

    std::string text_;
    int fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Overflow;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    mutable std::optional<TextLayoutSettings> cachedSettings_;
    mutable TextLayoutResult cached_;
    mutable float cachedScale_ = 1.0f;
};

}  // namespace engine
