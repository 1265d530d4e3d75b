// Tween: a handle to one running tween, with the settings that chain on it, and the factories of
// tweens over any value reached through a getter and a setter.
//
//   Tween::To<float>([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.5f)
//       .SetEase(Ease::InQuint).SetId("music").OnComplete([&] { source.Stop(); });
//
// A tween starts on its own: it advances in every frame's animation step from the frame it was made
// in, on scaled game time unless SetUpdate(true) asks for unscaled time. When it completes it is
// killed (SetAutoKill(false) keeps it for a Restart). Handles may outlive their tween: a killed
// tween's handle answers IsActive() false and ignores every call.
// Ease: OutQuad unless set (Tweens::SetDefaultEase changes that); punch, shake, jump and typed text
// default to Linear.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/base/Log.h"
#include "engine/render/Color.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Sequence;

namespace detail {
class TweenManager;
// The key a target is found by: its most-derived address, so any base pointer of it finds the same.
template <class T>
const void* TweenKey(const T* target) {
    if constexpr (std::is_polymorphic_v<T>) {
        return target ? dynamic_cast<const void*>(target) : nullptr;
    } else {
        return target;
    }
}
}  // namespace detail

// Settings and controls shared by Tween and Sequence; each returns the handle for chaining.
template <class Self>
class TweenHandle {
public:
    // Not killed.
    bool IsActive() const { return core_ && core_->Alive(); }
    bool IsPlaying() const { return IsActive() && core_->playing; }
    bool IsComplete() const { return core_ && core_->complete; }
    // Seconds of one pass, or of every pass (endless: infinity).
    float Duration(bool includeLoops = false) const {
        if (!core_) return 0.0f;
        if (!includeLoops) return static_cast<float>(core_->duration);
        return static_cast<float>(core_->Span() - core_->delay);
    }
    // Seconds played since the start, the delay not counted.
    float Elapsed() const {
        return core_ ? static_cast<float>(std::max(0.0, core_->position - core_->delay)) : 0.0f;
    }
    int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

    Self& SetEase(Ease ease, float overshootOrAmplitude = NAN, float period = NAN) {
        if (core_) {
            core_->ease = ease;
            core_->easeParams = {overshootOrAmplitude, period};
            core_->curve.reset();
        }
        return self();
    }
    // The curve read over its own time range (first to last key) as progress goes from 0 to 1.
    Self& SetEase(Curve curve) {
        if (core_) core_->curve = std::make_shared<const Curve>(std::move(curve));
        return self();
    }
    // Seconds before it starts (and reads its start value).
    Self& SetDelay(float seconds) {
        if (core_) core_->delay = std::max(0.0f, seconds);
        return self();
    }
    // Number of passes; -1 for endless. 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (core_) {
            core_->loops = loops < 0 ? -1 : std::max(1, loops);
            core_->loopType = type;
        }
        return self();
    }
    Self& SetTimeScale(float scale) {
        if (core_) core_->timeScale = std::max(0.0f, scale);
        return self();
    }
    // true: advances on unscaled time, so it moves at a time scale of 0.
    Self& SetUpdate(bool independentOfTimeScale) {
        if (core_) core_->unscaled = independentOfTimeScale;
        return self();
    }
    // false: kept after completing, for Restart or Rewind; it must then be killed by its owner.
    Self& SetAutoKill(bool autoKill) {
        if (core_) core_->autoKill = autoKill;
        return self();
    }
    Self& SetId(TweenId id) {
        if (core_) core_->id = std::move(id);
        return self();
    }
    // The key Tweens::Kill(target) and friends find it by. An engine object or component given
    // here also ends the tween quietly once destroyed.
    template <class T>
    Self& SetTarget(T* target) {
        if (core_) {
            core_->target = detail::TweenKey(target);
            if constexpr (std::is_base_of_v<Lifetime, T>) {
                core_->life = const_cast<std::remove_const_t<T>*>(target);
                core_->hasLife = target != nullptr;
            }
        }
        return self();
    }
    Self& OnStart(std::function<void()> callback) {
        return Set(&detail::TweenCore::onStart, std::move(callback));
    }
    Self& OnUpdate(std::function<void()> callback) {
        return Set(&detail::TweenCore::onUpdate, std::move(callback));
    }
    Self& OnStepComplete(std::function<void()> callback) {
        return Set(&detail::TweenCore::onStepComplete, std::move(callback));
    }
    Self& OnComplete(std::function<void()> callback) {
        return Set(&detail::TweenCore::onComplete, std::move(callback));
    }
    Self& OnKill(std::function<void()> callback) {
        return Set(&detail::TweenCore::onKill, std::move(callback));
    }

    // Kills it; with complete, it first jumps to its end value and runs onComplete (once).
    void Kill(bool complete = false) const;
    // Jumps to the end value; onComplete runs only when asked. A completed auto-kill tween is killed.
    void Complete(bool withCallbacks = false) const;
    // From the start again (delay included); start values read before are kept.
    void Restart() const;
    // Back to the start values, paused.
    void Rewind() const;
    void Pause() const;
    void Play() const;
    void TogglePause() const {
        if (IsPlaying()) {
            Pause();
        } else {
            Play();
        }
    }

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.core_ == b.core_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(std::function<void()> detail::TweenCore::*member, std::function<void()> callback) {
        if (core_) (*core_).*member = std::move(callback);
        return self();
    }

    std::shared_ptr<detail::TweenCore> core_;
};

class Tween : public TweenHandle<Tween> {
public:
    // An empty handle (no tween).
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
    Tween(const Sequence& sequence);

    // From this value to the end value given at creation; the target shows it at once.
    template <class T>
    Tween& From(const T& value);
    // From the end value given at creation to the current value; the target shows it at once.
    Tween& From();
    // The end value given at creation is an offset from the start value.
    Tween& SetRelative(bool relative = true) {
        if (core_) core_->relative = relative;
        return *this;
    }

    // --- factories (all need a runtime) ---
    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T endValue,
                    float duration);
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                       float duration);
    static Tween Vector2(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                         glm::vec2 endValue, float duration);
    static Tween Vector3(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                         glm::vec3 endValue, float duration);
    static Tween ColorTo(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                         engine::Color endValue, float duration);
    // Only the alpha of a colour, its red, green and blue left as they are at each step.
    static Tween Alpha(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                       float endAlpha, float duration);
    // Types `endText` out over the duration (see Text tweens in EffectTweens.h).
    static Tween Text(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                      std::string endText, float duration, bool richText = true,
                      ScrambleMode scramble = ScrambleMode::None);
    // A swing towards `strength` and back (vibrato half-swings, elasticity 0..1).
    static Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       glm::vec3 strength, float duration, int vibrato = 10, float elasticity = 1.0f);
    // Random offsets within `strength` (vibrato per second, randomness in degrees 0..180).
    static Tween Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       glm::vec3 strength, float duration, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);
    // Arcs of `height` (count of them) on the way to `endValue`.
    static Tween Jump(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                      glm::vec3 endValue, float height, int count, float duration);
    // A float from one value to another handed to `onValue` each step; nothing else is touched.
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `call` after `seconds` (scaled unless unscaled is set); a tween, so it can be killed by
    // its id or target like any other.
    static Tween DelayedCall(float seconds, std::function<void()> call, bool unscaled = false);

private:
    static Tween Manage(std::shared_ptr<detail::TweenCore> core, float duration);
    void WrongFromType() const;
};

template <class T>
Tween Tween::To(std::function<T()> getter, std::function<void(const T&)> setter, T endValue, float duration) {
    return Manage(
        std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), std::move(endValue)),
        duration);
}

template <class T>
Tween& Tween::From(const T& value) {
    if (!core_ || !core_->Alive()) return *this;
    if constexpr (std::is_arithmetic_v<T>) {
        // Numbers fit float and double tweens alike.
        if (auto* f = dynamic_cast<detail::ValueTween<float>*>(core_.get())) {
            f->FromValue(static_cast<float>(value));
            return *this;
        }
        if (auto* d = dynamic_cast<detail::ValueTween<double>*>(core_.get())) {
            d->FromValue(static_cast<double>(value));
            return *this;
        }
    } else if (auto* typed = dynamic_cast<detail::ValueTween<T>*>(core_.get())) {
        typed->FromValue(value);
        return *this;
    }
    WrongFromType();
    return *this;
}

}  // namespace engine
