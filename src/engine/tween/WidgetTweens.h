// Tweens of UI widgets: colour and alpha of graphics and canvas groups, fill amounts, slider values,
// scroll positions, typed texts, and rectangle placement (anchored position, size delta, size).
// Each has its widget as its target (Tweens::Kill(image) finds it) and ends quietly when the widget
// is destroyed.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;

class WidgetTweens {
public:
    static Tween ColorTo(Graphic& graphic, Color endValue, float duration);
    // Only the alpha; the colour's red, green and blue are left as they are at each step.
    static Tween Alpha(Graphic& graphic, float endValue, float duration);
    static Tween Alpha(CanvasGroup& group, float endValue, float duration);
    static Tween FillAmount(Image& image, float endValue, float duration);
    // Through SetValue, so the slider's value-changed listeners hear every step.
    static Tween Value(Slider& slider, float endValue, float duration);
    static Tween NormalizedPosition(ScrollRect& scroll, glm::vec2 endValue, float duration);
    static Tween HorizontalNormalizedPosition(ScrollRect& scroll, float endValue, float duration);
    static Tween VerticalNormalizedPosition(ScrollRect& scroll, float endValue, float duration);
    // Types the text out (see Tween::Text).
    static Tween TextTo(Text& text, std::string endValue, float duration, bool richText = true,
                        ScrambleMode scramble = ScrambleMode::None);
    static Tween AnchoredPosition(RectTransform& rect, glm::vec2 endValue, float duration);
    static Tween AnchoredPositionX(RectTransform& rect, float endValue, float duration);
    static Tween AnchoredPositionY(RectTransform& rect, float endValue, float duration);
    static Tween SizeDelta(RectTransform& rect, glm::vec2 endValue, float duration);
    // The rectangle's width and height, whatever its anchors.
    static Tween Size(RectTransform& rect, glm::vec2 endValue, float duration);
    // Swings of the anchored position that settle back.
    static Tween PunchAnchoredPosition(RectTransform& rect, glm::vec2 strength, float duration,
                                       int vibrato = 10, float elasticity = 1.0f);
};

}  // namespace engine
