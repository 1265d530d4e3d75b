// ShineEffect: a bright, soft-edged band that sweeps across a UI graphic's rectangle (a "look at
// me" glint on a button), blended additively. It sweeps for `duration` seconds, then rests for
// `interval` seconds, in unscaled time, or stays where SetLocation puts it when not playing.
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/UiEffect.h"

namespace engine {

class ShineEffect : public UiEffect {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // The band's width as a share of the rectangle's width, and its slant in degrees.
    void SetBand(float widthShare, float slantDegrees) {
        width_ = widthShare;
        slant_ = slantDegrees;
    }
    void SetTiming(float duration, float interval) {
        duration_ = duration > 0 ? duration : 0.01f;
        interval_ = interval < 0 ? 0 : interval;
    }
    bool Playing() const { return playing_; }
    void SetPlaying(bool on) { playing_ = on; }
    // 0: the band is just left of the rectangle, 1: just right of it.
    float Location() const;
    void SetLocation(float location) { location_ = location; }

    void AddAfter(const Graphic& graphic, GraphicDrawContext& context) const override;

private:
    Color color_{1, 1, 1, 0.55f};
    float width_ = 0.25f;
    float slant_ = 20.0f;
    float duration_ = 0.8f;
    float interval_ = 2.0f;
    bool playing_ = true;
    float location_ = 0.0f;
};

}  // namespace engine
