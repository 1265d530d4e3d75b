// Eases: the shapes a tween's progress follows from 0 to 1, with their names for data files.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// A tween made without SetEase follows this ease (see Tweens::SetDefaultEase).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Parameters a few eases take; NaN means "the ease's own default".
//  - Back: overshoot, how far past the end it swings (default 1.70158, about 10 percent).
//  - Elastic: amplitude (at least 1, default 1) and period (default 0.3, or 0.45 for in-out), in
//    units of the whole tween.
//  - Flash family: overshoot is the number of flashes (rounded, at least 1, default 1): the value
//    swings between start and end that many times, ending on the end value when the count is odd and
//    on the start value when it is even. Period (-1..1, default 0) tilts the swings: above 0 the low
//    points rise towards the end value as the tween goes on, below 0 the high points sink.
struct EaseParams {
    float overshoot = NAN;
    float period = NAN;
};

namespace Eases {

// The eased value of progress t (clamped to 0..1). Every ease gives 0 at t = 0 and 1 at t = 1,
// except the flash family with an even count, which returns to 0.
float Evaluate(Ease ease, float t, EaseParams params = {});

// "Linear", "OutBack", ... as the enumeration spells them.
const char* ToString(Ease ease);
// The ease of that name, without case; nullopt for anything else.
std::optional<Ease> TryParse(std::string_view name);

}  // namespace Eases
}  // namespace engine
