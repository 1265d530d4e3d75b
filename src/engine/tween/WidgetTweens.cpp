// UI widget tweens: getters and setters over the view layer's widgets.
#include "engine/tween/WidgetTweens.h"

#include "engine/tween/AccessorTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

// Builds each tween from a getter that reads one widget property and a setter that writes it back,
// then passes the widget to SetTarget. Colour and alpha go to helpers shared with other types
// instead. The lambdas hold the widget's plain address and own nothing, so they may run only while
// the widget exists. The same address is the key by which the Tweens controls select the tween, so
// tweens of different properties on one widget are killed or paused together when addressed by
// target.
Tween WidgetTweens::ColorTo(Graphic& graphic, Color endValue, float duration) {
    return detail::ColorTween(graphic, endValue, duration);
}

Tween WidgetTweens::Alpha(Graphic& graphic, float endValue, float duration) {
    return detail::AlphaTween(graphic, endValue, duration);
}

Tween WidgetTweens::Alpha(CanvasGroup& group, float endValue, float duration) {
    return detail::AlphaTween(group, endValue, duration);
}

Tween WidgetTweens::FillAmount(Image& image, float endValue, float duration) {
    // The lambdas outlive this call, so they copy a local pointer instead of referring to the
    // parameter. The other builders do the same.
    Image* i = &image;
    return Tween::Float([i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); }, endValue,
                        duration)
        .SetTarget(i);
}

Tween WidgetTweens::Value(Slider& slider, float endValue, float duration) {
    Slider* s = &slider;
    return Tween::Float([s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, endValue, duration)
        .SetTarget(s);
}

Tween WidgetTweens::NormalizedPosition(ScrollRect& scroll, glm::vec2 endValue, float duration) {
    ScrollRect* s = &scroll;
    return Tween::Vector2([s] { return s->NormalizedPosition(); },
                          [s](glm::vec2 v) { s->SetNormalizedPosition(v); }, endValue, duration)
        .SetTarget(s);
}

// Shares its target with the vertical tween, so a control by target reaches both when they run
// together; a control by id can single one out.
Tween WidgetTweens::HorizontalNormalizedPosition(ScrollRect& scroll, float endValue, float duration) {
    ScrollRect* s = &scroll;
    return Tween::Float([s] { return s->HorizontalNormalizedPosition(); },
                        [s](float v) { s->SetHorizontalNormalizedPosition(v); }, endValue, duration)
        .SetTarget(s);
}

Tween WidgetTweens::VerticalNormalizedPosition(ScrollRect& scroll, float endValue, float duration) {
    ScrollRect* s = &scroll;
    return Tween::Float([s] { return s->VerticalNormalizedPosition(); },
                        [s](float v) { s->SetVerticalNormalizedPosition(v); }, endValue, duration)
        .SetTarget(s);
}

Tween WidgetTweens::TextTo(Text& text, std::string endValue, float duration, bool richText,
                           ScrambleMode scramble) {
    Text* t = &text;
    // The end text was taken by value and is moved on here, so endValue must not be used after
    // this call.
    return Tween::Text([t] { return t->GetText(); }, [t](const std::string& v) { t->SetText(v); },
                       std::move(endValue), duration, richText, scramble)
        .SetTarget(t);
}

Tween WidgetTweens::AnchoredPosition(RectTransform& rect, glm::vec2 endValue, float duration) {
    RectTransform* r = &rect;
    return Tween::Vector2([r] { return r->AnchoredPosition(); },
                          [r](glm::vec2 v) { r->SetAnchoredPosition(v); }, endValue, duration)
        .SetTarget(r);
}

Tween WidgetTweens::AnchoredPositionX(RectTransform& rect, float endValue, float duration) {
    RectTransform* r = &rect;
    return Tween::Float([r] { return r->AnchoredPosition().x; },
                        [r](float x) {
                            // The y is read again at each step instead of being captured at the
                            // start, so an AnchoredPositionY tween or other code can move y
                            // meanwhile. If the rectangle began at (10, 5) and y has since become
                            // 8, this writes (x, 8), not (x, 5).
                            r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                        },
                        endValue, duration)
        .SetTarget(r);
}

Tween WidgetTweens::AnchoredPositionY(RectTransform& rect, float endValue, float duration) {
    RectTransform* r = &rect;
    return Tween::Float([r] { return r->AnchoredPosition().y; },
                        [r](float y) {
                            // Mirrors the X tween: the current x is kept at each step, so the two
                            // can overlap on one rectangle with different durations and eases.
                            r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                        },
                        endValue, duration)
        .SetTarget(r);
}

Tween WidgetTweens::SizeDelta(RectTransform& rect, glm::vec2 endValue, float duration) {
    RectTransform* r = &rect;
    return Tween::Vector2([r] { return r->SizeDelta(); }, [r](glm::vec2 v) { r->SetSizeDelta(v); }, endValue,
                          duration)
        .SetTarget(r);
}

// The end value is a full width and height, so it can't be swapped with a SizeDelta end value,
// whose meaning depends on the anchors.
Tween WidgetTweens::Size(RectTransform& rect, glm::vec2 endValue, float duration) {
    RectTransform* r = &rect;
    return Tween::Vector2([r] { return r->Size(); }, [r](glm::vec2 v) { r->SetSize(v); }, endValue, duration)
        .SetTarget(r);
}

// Takes a strength, not an end position: the swings are offsets around the place where the
// rectangle stands.
Tween WidgetTweens::PunchAnchoredPosition(RectTransform& rect, glm::vec2 strength, float duration,
                                          int vibrato, float elasticity) {
    RectTransform* r = &rect;
    // Punch works on 3D vectors, so the position gains a zero z on reading and loses it on
    // writing. The strength gets a zero z too, (20, 0) becoming (20, 0, 0), so no swing goes into
    // the axis that is dropped.
    return Tween::Punch([r] { return glm::vec3(r->AnchoredPosition(), 0.0f); },
                        [r](glm::vec3 v) { r->SetAnchoredPosition(glm::vec2(v)); }, glm::vec3(strength, 0.0f),
                        duration, vibrato, elasticity)
        .SetTarget(r);
}

}  // namespace engine
