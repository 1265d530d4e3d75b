// Punch, shake, jump and typed-text tweens.
#include "engine/tween/EffectTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/TweenManager.h"

namespace engine::detail {
namespace {

// Computes the shapes of the punch, shake, jump and typed-text tweens. The three vector tweens
// only supply an offset, which their base class adds to the value read at Startup, so steps do not
// build up on each other. Constructors bring counts and factors into range, and the formulas rely
// on that. Shake and text prepare their points or text units in Startup, which must run before
// their values are rendered.
constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

PunchTween::PunchTween(Getter get, Setter set, glm::vec3 strength, int vibrato, float elasticity)
    : Vector3EffectTween(std::move(get), std::move(set)),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

// A sine of `vibrato_` half-swings under a straight fade. With vibrato 4 and elasticity 0.5, p =
// 0.125 gives 0.875 of the strength and p = 0.375 gives -0.625 * 0.5 = -0.3125. Progress outside 0
// to 1 gives no offset.
glm::vec3 PunchTween::Offset(float p) const {
    if (p <= 0.0f || p >= 1.0f) return glm::vec3(0.0f);
    float wave = std::sin(kPi * static_cast<float>(vibrato_) * p) * (1.0f - p);
    if (wave < 0.0f) wave *= elasticity_;
    return strength_ * wave;
}

ShakeTween::ShakeTween(Getter get, Setter set, glm::vec3 strength, int vibrato, float randomness,
                       bool fadeOut)
    : Vector3EffectTween(std::move(get), std::move(set)),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {}

void ShakeTween::Startup() {
    Vector3EffectTween::Startup();
    RandomGenerator& random = TweenRandom();
    // Vibrato 10 over 0.25 seconds gives 2.5, rounded up to 3 random points; with the zero points
    // at both ends that makes 5.
    const int count =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(vibrato_) * static_cast<float>(duration))));
    points_.assign(1, glm::vec3(0.0f));
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
        // The first random point has full strength; with four points the factors are 1, 0.75, 0.5
        // and 0.25.
        const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        const float radians = angle * kPi / 180.0f;
        // x and y lie on a circle while z is drawn separately. The product with the strength is
        // per axis, so an axis with strength 0 stays still.
        const glm::vec3 direction(std::cos(radians), std::sin(radians), random.Range(-1.0f, 1.0f));
        points_.push_back(direction * strength_ * fade);
        angle += 180.0f + random.Range(-randomness_, randomness_);
    }
    points_.push_back(glm::vec3(0.0f));
}

glm::vec3 ShakeTween::Offset(float p) const {
    if (points_.size() < 2 || p <= 0.0f || p >= 1.0f) return glm::vec3(0.0f);
    const float scaled = p * static_cast<float>(points_.size() - 1);
    // The cap keeps index + 1 inside the list. With 5 points, p = 0.3 gives 1.2: a fifth of the
    // way from point 1 to point 2.
    const size_t index = std::min(points_.size() - 2, static_cast<size_t>(scaled));
    const float f = scaled - static_cast<float>(index);
    return points_[index] + (points_[index + 1] - points_[index]) * f;
}

JumpTween::JumpTween(Getter get, Setter set, glm::vec3 end, float height, int count)
    : Vector3EffectTween(std::move(get), std::move(set)),
      end_(end),
      height_(height),
      count_(std::max(1, count)) {}

// Adds a parabola to straight travel; 4f(1 - f) is 0 at both ends of a jump and 1 in its middle.
// With two jumps of height 3, p = 0.25 is the top of the first, 3 above the line.
glm::vec3 JumpTween::Offset(float p) const {
    glm::vec3 offset = (end_ - start) * p;
    if (p >= 1.0f) return end_ - start;
    const float scaled = p * static_cast<float>(count_);
    const float f = scaled - std::floor(scaled);
    offset.y += height_ * 4.0f * f * (1.0f - f);
    return offset;
}

TextTween::TextTween(Getter get, Setter set, std::string end, bool richText, ScrambleMode scramble)
    : getter(std::move(get)),
      setter(std::move(set)),
      endText_(std::move(end)),
      richText_(richText),
      scramble_(scramble) {
    ease = Ease::Linear;
}

// The units joined together give the text back unchanged. "<b>Hi</b>" becomes four units, two of
// them tags; a '<' with no '>' after it counts as an ordinary character.
std::vector<TextTween::Unit> TextTween::Split(const std::string& text, bool richText) {
    std::vector<Unit> units;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos) {
                units.push_back({text.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        // One code point: a lead byte and its continuation bytes (10xxxxxx).
        size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        units.push_back({text.substr(i, next - i), false});
        i = next;
    }
    return units;
}

void TextTween::Startup() {
    endUnits_ = Split(endText_, richText_);
    startUnits_ = Split(getter ? getter() : std::string(), false);
    visible_ = static_cast<size_t>(
        std::count_if(endUnits_.begin(), endUnits_.end(), [](const Unit& u) { return !u.tag; }));
}

void TextTween::Render(int loop, double fraction, bool) {
    if (!setter) return;
    const float p = PassProgress(loop, fraction);
    // The end text is set whole, which drops whatever remained of the old text or the scramble.
    if (p >= 1.0f) {
        setter(endText_);
        return;
    }
    const size_t typed =
        std::min(visible_, static_cast<size_t>(std::floor(std::max(0.0f, p) * static_cast<float>(visible_))));
    std::string shown;
    size_t count = 0;
    for (const Unit& unit : endUnits_) {
        if (!unit.tag) {
            // Stopping just before the next untyped character lets the tags in front of it
            // through: "<b>Hi</b>" with one character typed shows "<b>H".
            if (count == typed) break;
            ++count;
        }
        shown += unit.text;
    }
    if (scramble_ != ScrambleMode::None) {
        static constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        static constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
        static constexpr std::string_view kDigits = "0123456789";
        static constexpr std::string_view kAll =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::string_view pool = kAll;
        if (scramble_ == ScrambleMode::Uppercase) pool = kUpper;
        if (scramble_ == ScrambleMode::Lowercase) pool = kLower;
        if (scramble_ == ScrambleMode::Numerals) pool = kDigits;
        // Characters are drawn anew at each render, so the untyped part keeps changing while its
        // length fills up to `visible_`.
        RandomGenerator& random = TweenRandom();
        for (size_t i = typed; i < visible_; ++i)
            shown += pool[static_cast<size_t>(random.Range(0, static_cast<int32_t>(pool.size())))];
    } else {
        // The old text shows from the typed position on: "Hello" turning into "Bye" with two typed
        // reads "Byllo".
        for (size_t i = typed; i < startUnits_.size(); ++i)
            shown += startUnits_[i].text;
    }
    setter(shown);
}

}  // namespace engine::detail
