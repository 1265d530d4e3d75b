// ValueTween<T>: a tween of one value read through a getter and written through a setter, for the
// value types the engine tweens (float, double, 2D/3D/4D vectors, colours).
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Arithmetic a tweened value needs: a + b, a - b, a * k. Lerp gives the end points exactly.
template <class T>
struct TweenValue {
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, float k) { return a * k; }
};

template <>
struct TweenValue<double> {
    static double Add(double a, double b) { return a + b; }
    static double Sub(double a, double b) { return a - b; }
    static double Scale(double a, float k) { return a * static_cast<double>(k); }
};

template <>
struct TweenValue<Color> {
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
};

template <class T>
T LerpValue(const T& from, const T& to, float t) {
    if (t == 0.0f) return from;
    if (t == 1.0f) return to;
    using V = TweenValue<T>;
    return V::Add(from, V::Scale(V::Sub(to, from), t));
}

template <class T>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, T endValue)
        : getter(std::move(get)), setter(std::move(set)), endInput(std::move(endValue)) {}

    Getter getter;
    Setter setter;
    T endInput;  // as given: the end value, or the offset when relative
    T start{};
    T end{};
    bool hasStart = false;  // fixed by From
    // Adjusts the start and end once both are known (the shortest way round of a rotation).
    std::function<void(T& start, T& end)> prepare;

    // The tween runs from `value` to its end; the target shows `value` at once.
    void FromValue(const T& value) {
        start = value;
        end = relative ? TweenValue<T>::Add(value, endInput) : endInput;
        hasStart = true;
        if (setter) setter(start);
    }
    // The given end becomes the start and the current value the end; the target shows the start at once.
    void FromCurrent() {
        end = getter ? getter() : T{};
        start = relative ? TweenValue<T>::Add(end, endInput) : endInput;
        hasStart = true;
        if (setter) setter(start);
    }

    void Release() override {
        TweenCore::Release();
        getter = nullptr;
        setter = nullptr;
        prepare = nullptr;
    }

protected:
    void Startup() override {
        if (!hasStart) {
            start = getter ? getter() : T{};
            end = relative ? TweenValue<T>::Add(start, endInput) : endInput;
        }
        if (prepare) prepare(start, end);
        change_ = TweenValue<T>::Sub(end, start);
    }

    void Render(int loop, double fraction, bool) override {
        if (!setter) return;
        const float p = PassProgress(loop, fraction);
        if (loopType == LoopType::Incremental && loop > 0) {
            setter(TweenValue<T>::Add(start, TweenValue<T>::Scale(change_, static_cast<float>(loop) + p)));
        } else {
            setter(LerpValue(start, end, p));
        }
    }

private:
    T change_{};
};

}  // namespace engine::detail
