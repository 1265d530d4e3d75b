// The ease functions, written from their curves: polynomial, sine, exponential and circular
// families, back (overshoot), elastic, bounce and our flash.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <numbers>

namespace engine::Eases {
namespace {

// Turns a tween's progress into an eased value and maps eases to their names and back. Evaluate
// clamps the progress once and then picks a formula, so the helpers can count on 0 to 1. Many in
// forms are the out form mirrored in time and value, and in-out forms join two half-size copies at
// t = 0.5. A NaN parameter selects a default, which differs between families. Nothing here keeps
// state between calls.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDefaultOvershoot = 1.70158f;

float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

// In, out and in-out of t^n.
float PowerIn(float t, int n) {
    return Pow(t, n);
}
// The in form turned around both axes: for n = 2, t = 0.5 gives 1 - 0.25 = 0.75.
float PowerOut(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
// Each half runs at double speed and half height, and they meet at 0.5. For n = 2, t = 0.25 gives
// 0.125 and t = 0.75 gives 0.875.
float PowerInOut(float t, int n) {
    if (t < 0.5f) return Pow(2.0f * t, n) * 0.5f;
    return 1.0f - Pow(2.0f - 2.0f * t, n) * 0.5f;
}

float BounceOut(float t) {
    // Four falling arcs, each a parabola of lower height, reaching 1 at their ends.
    constexpr float k = 7.5625f;
    // The arcs end at 1/d, 2/d, 2.5/d and 1. k is d squared, so the first arc reaches exactly 1 at
    // 1/d. Each later arc shifts t to its own middle and adds its lowest value: the second is
    // 0.5/d wide on either side, which gives 0.25 + 0.75 = 1. Changing one constant breaks the
    // joins.
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// The decaying sine of the elastic eases, out form: starts at 0, settles at 1.
float ElasticOut(float t, float amplitude, float period) {
    // The ends are returned exactly, because at t = 1 the decay is still 2^-10, about 0.001, and
    // the formula would not settle on 1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float a = std::max(1.0f, amplitude);
    // The shift makes the sine equal -1/a at t = 0, so the curve starts at a * (-1/a) + 1 = 0.
    // asin needs an argument of at most 1, which is why the amplitude is raised to 1 or more. With
    // amplitude 1 the shift is a quarter period. The period must be above 0, which Evaluate sees
    // to.
    const float shift = period / (2.0f * kPi) * std::asin(1.0f / a);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

float Flash(Ease ease, float t, float overshoot, float period) {
    const int count = std::max(1, static_cast<int>(std::lround(std::isnan(overshoot) ? 1.0f : overshoot)));
    const float tilt = std::clamp(std::isnan(period) ? 0.0f : period, -1.0f, 1.0f);
    const float scaled = t * static_cast<float>(count);
    int segment = static_cast<int>(scaled);
    // At t = 1 the product equals count, so the last segment is kept and f becomes 1. With count 2
    // that is segment 1, a falling one, and the wave ends at 0.
    if (segment >= count) segment = count - 1;
    float f = scaled - static_cast<float>(segment);
    // The ease shapes each swing on its own, before odd segments are turned around. Plain Flash
    // keeps f linear.
    switch (ease) {
        case Ease::InFlash:
            f = f * f;
            break;
        case Ease::OutFlash:
            f = 1.0f - (1.0f - f) * (1.0f - f);
            break;
        case Ease::InOutFlash:
            f = PowerInOut(f, 2);
            break;
        default:
            break;
    }
    // Even segments rise from start to end, odd ones fall back.
    float wave = (segment % 2 == 0) ? f : 1.0f - f;
    // The tilt grows with t. At tilt 1 and t = 0.5 a low point of 0 is lifted to 0.5; at tilt -1 a
    // high point of 1 sinks to 0.5.
    if (tilt > 0.0f) wave += (1.0f - wave) * tilt * t;
    if (tilt < 0.0f) wave *= 1.0f + tilt * t;
    return wave;
}

struct Named {
    Ease ease;
    const char* name;
};
// A new ease needs a row here and a larger array size. Without the row ToString calls it "Linear"
// and TryParse cannot find it; a size beyond the rows would leave a null name, which TryParse
// cannot read.
constexpr std::array<Named, 35> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::Flash, "Flash"},
    {Ease::InFlash, "InFlash"},         {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
}};

}  // namespace

float Evaluate(Ease ease, float t, EaseParams params) {
    // The clamp also keeps the square roots of the circular eases from getting negative arguments.
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = std::isnan(params.overshoot) ? kDefaultOvershoot : params.overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * kPi);
        case Ease::InQuad:
            return PowerIn(t, 2);
        case Ease::OutQuad:
            return PowerOut(t, 2);
        case Ease::InOutQuad:
            return PowerInOut(t, 2);
        case Ease::InCubic:
            return PowerIn(t, 3);
        case Ease::OutCubic:
            return PowerOut(t, 3);
        case Ease::InOutCubic:
            return PowerInOut(t, 3);
        case Ease::InQuart:
            return PowerIn(t, 4);
        case Ease::OutQuart:
            return PowerOut(t, 4);
        case Ease::InOutQuart:
            return PowerInOut(t, 4);
        case Ease::InQuint:
            return PowerIn(t, 5);
        case Ease::OutQuint:
            return PowerOut(t, 5);
        case Ease::InOutQuint:
            return PowerInOut(t, 5);
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, so the start is returned exactly.
            // OutExpo and InOutExpo treat their ends likewise.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) return std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f;
            return 1.0f - std::pow(2.0f, 10.0f - 20.0f * t) * 0.5f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (1.0f - t) * (1.0f - t));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f - 0.5f * std::sqrt(1.0f - 4.0f * t * t);
            return 0.5f + 0.5f * std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t));
        case Ease::InBack:
            // Negative until t = s / (s + 1), about 0.63 with the default overshoot, then climbs
            // to 1.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            // u runs from -1 to 0, which turns the in curve around to finish at 1.
            const float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::InOutBack: {
            // The overshoot is widened so each half swings about as far as the plain forms do.
            const float w = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((w + 1.0f) * u - w);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((w + 1.0f) * u + w) + 2.0f);
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            // The overshoot field serves as amplitude here. `s` cannot be used, since its default
            // is that of the back eases.
            const float amplitude = std::isnan(params.overshoot) ? 1.0f : params.overshoot;
            float period =
                std::isnan(params.period) ? (ease == Ease::InOutElastic ? 0.45f : 0.3f) : params.period;
            // ElasticOut divides by the period, so zero and negative values are replaced.
            if (period <= 0.0f) period = 0.3f;
            if (ease == Ease::OutElastic) return ElasticOut(t, amplitude, period);
            if (ease == Ease::InElastic) return 1.0f - ElasticOut(1.0f - t, amplitude, period);
            // Each half runs over half the time, so its period is halved too.
            if (t < 0.5f) return 0.5f * (1.0f - ElasticOut(1.0f - 2.0f * t, amplitude, period * 0.5f));
            return 0.5f + 0.5f * ElasticOut(2.0f * t - 1.0f, amplitude, period * 0.5f);
        }
        case Ease::InBounce:
            return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f - 0.5f * BounceOut(1.0f - 2.0f * t);
            return 0.5f + 0.5f * BounceOut(2.0f * t - 1.0f);
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            // The raw parameters are passed on because Flash has its own defaults for NaN: one
            // swing and no tilt.
            return Flash(ease, t, params.overshoot, params.period);
    }
    // Reached only by a value outside the enumeration, which then acts as linear.
    return t;
}

const char* ToString(Ease ease) {
    for (const Named& named : kNames)
        if (named.ease == ease) return named.name;
    return "Linear";
}

// Compares whole names, so "outback" matches OutBack but "out-back" does not. The cast to unsigned
// char is needed because tolower is undefined for negative values other than EOF.
std::optional<Ease> TryParse(std::string_view name) {
    for (const Named& named : kNames) {
        std::string_view candidate = named.name;
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(candidate[i]));
        }
        if (same) return named.ease;
    }
    return std::nullopt;
}

}  // namespace engine::Eases
