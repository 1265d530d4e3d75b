// Tweens with their own shapes over a 3D value: punch (a decaying swing that returns to the start),
// shake (random offsets that return to the start), jump (arcs on the way to an end point), and the
// typed text. Engine-internal; created through Tween's factories.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A tween over a 3D value read once at its start.
class Vector3EffectTween : public TweenCore {
public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(const glm::vec3&)>;
    Vector3EffectTween(Getter get, Setter set) : getter(std::move(get)), setter(std::move(set)) {
        ease = Ease::Linear;
    }

    Getter getter;
    Setter setter;
    glm::vec3 start{0.0f};

    void Release() override {
        TweenCore::Release();
        getter = nullptr;
        setter = nullptr;
    }

protected:
    void Startup() override { start = getter ? getter() : glm::vec3(0.0f); }
    void Render(int loop, double fraction, bool) override {
        if (setter) setter(start + Offset(PassProgress(loop, fraction)));
    }
    // The offset from the start value at eased progress p (0 at p = 1 for punch and shake).
    virtual glm::vec3 Offset(float p) const = 0;
};

// Swings towards `strength` and back, `vibrato` half-swings that shrink to nothing; the swings away
// from the strength are scaled by `elasticity` (0: never goes past the start, 1: as far both ways).
class PunchTween final : public Vector3EffectTween {
public:
    PunchTween(Getter get, Setter set, glm::vec3 strength, int vibrato, float elasticity);

protected:
    glm::vec3 Offset(float p) const override;

private:
    glm::vec3 strength_;
    int vibrato_;
    float elasticity_;
};

// Random offsets within `strength` on each axis, `vibrato` of them per second; each turns away from
// the last by 180 degrees give or take `randomness` degrees (0..180). With fadeOut they shrink to
// nothing by the end. The last offset is 0, so the value ends where it started.
class ShakeTween final : public Vector3EffectTween {
public:
    ShakeTween(Getter get, Setter set, glm::vec3 strength, int vibrato, float randomness, bool fadeOut);

protected:
    void Startup() override;
    glm::vec3 Offset(float p) const override;

private:
    glm::vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::vector<glm::vec3> points_;
};

// Moves to `end` while making `count` arcs of `height` on the y axis.
class JumpTween final : public Vector3EffectTween {
public:
    JumpTween(Getter get, Setter set, glm::vec3 end, float height, int count);

protected:
    glm::vec3 Offset(float p) const override;

private:
    glm::vec3 end_;
    float height_;
    int count_;
};

// Types a text out character by character (UTF-8 code points). With rich text, tags such as
// <color=#ff0000> appear whole and count as no character. Characters not typed yet show what the
// text held before, or random characters when scrambling.
class TextTween final : public TweenCore {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;
    TextTween(Getter get, Setter set, std::string end, bool richText, ScrambleMode scramble);

    Getter getter;
    Setter setter;

    void Release() override {
        TweenCore::Release();
        getter = nullptr;
        setter = nullptr;
    }

protected:
    void Startup() override;
    void Render(int loop, double fraction, bool) override;

private:
    struct Unit {
        std::string text;
        bool tag = false;
    };
    static std::vector<Unit> Split(const std::string& text, bool richText);

    std::string endText_;
    bool richText_;
    ScrambleMode scramble_;
    std::vector<Unit> endUnits_;
    std::vector<Unit> startUnits_;
    size_t visible_ = 0;  // characters of the end text
};

}  // namespace engine::detail
