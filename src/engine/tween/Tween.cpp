// Tween and sequence handles: factories, controls and the building of sequences.
#include "engine/tween/Tween.h"

#include "engine/tween/EffectTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// May be null, and each control checks for that, so using an old handle when there is no manager
// does nothing. The factories call Get() instead, because they need one.
detail::TweenManager* Manager() {
    return detail::TweenManager::Find();
}

}  // namespace

// --- controls ---

template <class Self>
void TweenHandle<Self>::Kill(bool complete) const {
    if (!IsActive()) return;
    if (auto* manager = Manager()) {
        // A second owner for the length of the call: a callback run by the manager may clear or
        // reassign the very handle this was called on, which could otherwise free the core while
        // it is in use.
        std::shared_ptr<detail::TweenCore> keep = core_;
        manager->Kill(*keep, complete);
    }
}

template <class Self>
void TweenHandle<Self>::Complete(bool withCallbacks) const {
    if (!IsActive()) return;
    if (auto* manager = Manager()) {
        // Held for the same reason as in Kill, since completing can run callbacks as well.
        std::shared_ptr<detail::TweenCore> keep = core_;
        manager->Complete(*keep, withCallbacks);
    }
}

template <class Self>
void TweenHandle<Self>::Restart() const {
    // IsActive() is asked first, so an empty or ended handle never gets as far as dereferencing
    // core_. The three controls below follow the same pattern.
    if (auto* manager = IsActive() ? Manager() : nullptr) manager->Restart(*core_);
}

template <class Self>
void TweenHandle<Self>::Rewind() const {
    if (auto* manager = IsActive() ? Manager() : nullptr) manager->Rewind(*core_);
}

template <class Self>
void TweenHandle<Self>::Pause() const {
    if (auto* manager = IsActive() ? Manager() : nullptr) manager->Pause(*core_);
}

template <class Self>
void TweenHandle<Self>::Play() const {
    if (auto* manager = IsActive() ? Manager() : nullptr) manager->Play(*core_);
}

// The controls are templates defined in this source file, so other files can link to them only for
// the types instantiated here. A further handle type needs its own line.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// --- tweens ---

Tween::Tween(const Sequence& sequence) : TweenHandle(sequence.Core()) {}

Tween& Tween::From() {
    // An empty or killed handle is returned as it is, without a warning, so a chain of calls can
    // go on.
    if (!core_ || !core_->Alive()) return *this;
    // The value type is known only at run time, so each kind of ValueTween is tried in turn. A
    // sequence matches none and ends at the warning, as would a new value type until it is given a
    // branch here.
    if (auto* f = dynamic_cast<detail::ValueTween<float>*>(core_.get())) {
        f->FromCurrent();
    } else if (auto* d = dynamic_cast<detail::ValueTween<double>*>(core_.get())) {
        d->FromCurrent();
    } else if (auto* v2 = dynamic_cast<detail::ValueTween<glm::vec2>*>(core_.get())) {
        v2->FromCurrent();
    } else if (auto* v3 = dynamic_cast<detail::ValueTween<glm::vec3>*>(core_.get())) {
        v3->FromCurrent();
    } else if (auto* v4 = dynamic_cast<detail::ValueTween<glm::vec4>*>(core_.get())) {
        v4->FromCurrent();
    } else if (auto* c = dynamic_cast<detail::ValueTween<engine::Color>*>(core_.get())) {
        c->FromCurrent();
    } else {
        WrongFromType();
    }
    return *this;
}

void Tween::WrongFromType() const {
    Log::Warning("From: the value does not match what the tween changes");
}

// Registers the core and gives it its length. The effect factories below pass their cores through
// here and then change settings on the result.
Tween Tween::Manage(std::shared_ptr<detail::TweenCore> core, float duration) {
    detail::TweenManager& manager = detail::TweenManager::Get();
    manager.Add(core);
    // A negative duration counts as 0.
    core->duration = std::max(0.0f, duration);
    // The core is moved only in this last step, because both Add and the duration need it before.
    return Tween(std::move(core));
}

Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                   float duration) {
    // To hands values over by const reference while the caller's setter takes them by value, so a
    // small lambda joins the two. The vector and colour factories do the same.
    return To<float>(
        std::move(getter), [set = std::move(setter)](const float& v) { set(v); }, endValue, duration);
}

Tween Tween::Vector2(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                     glm::vec2 endValue, float duration) {
    return To<glm::vec2>(
        std::move(getter), [set = std::move(setter)](const glm::vec2& v) { set(v); }, endValue, duration);
}

Tween Tween::Vector3(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                     glm::vec3 endValue, float duration) {
    return To<glm::vec3>(
        std::move(getter), [set = std::move(setter)](const glm::vec3& v) { set(v); }, endValue, duration);
}

Tween Tween::ColorTo(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                     engine::Color endValue, float duration) {
    // All four channels are tweened, so endValue.a matters even when only the tint should change.
    // Alpha below is for the opposite case.
    return To<engine::Color>(
        std::move(getter), [set = std::move(setter)](const engine::Color& v) { set(v); }, endValue, duration);
}

Tween Tween::Alpha(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                   float endAlpha, float duration) {
    // Both lambdas need the getter, one for the start value and one at each write. Sharing it
    // keeps a single function object, so a getter with state of its own is not split into two
    // copies.
    auto get = std::make_shared<std::function<engine::Color()>>(std::move(getter));
    return To<float>([get] { return (*get)().a; },
                     [get, set = std::move(setter)](const float& alpha) {
                         // Read again at each write so that only the alpha is replaced. A colour
                         // remembered from the start would undo changes made to the other channels
                         // meanwhile.
                         engine::Color color = (*get)();
                         color.a = alpha;
                         set(color);
                     },
                     endAlpha, duration);
}

Tween Tween::Text(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                  std::string endText, float duration, bool richText, ScrambleMode scramble) {
    Tween tween = Manage(std::make_shared<detail::TextTween>(std::move(getter), std::move(setter),
                                                             std::move(endText), richText, scramble),
                         duration);
    // Set after Manage, so Linear is what the returned tween has. The text then appears at an even
    // pace, unless the caller sets another ease.
    tween.core_->ease = Ease::Linear;
    return tween;
}

Tween Tween::Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                   glm::vec3 strength, float duration, int vibrato, float elasticity) {
    Tween tween = Manage(std::make_shared<detail::PunchTween>(
                             std::move(getter), [set = std::move(setter)](const glm::vec3& v) { set(v); },
                             strength, vibrato, elasticity),
                         duration);
    // Another ease would speed up some swings and slow down others.
    tween.core_->ease = Ease::Linear;
    return tween;
}

Tween Tween::Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                   glm::vec3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
    Tween tween = Manage(std::make_shared<detail::ShakeTween>(
                             std::move(getter), [set = std::move(setter)](const glm::vec3& v) { set(v); },
                             strength, vibrato, randomness, fadeOut),
                         duration);
    // Linear for the same reason as a punch: the shaking should keep an even rhythm.
    tween.core_->ease = Ease::Linear;
    return tween;
}

Tween Tween::Jump(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                  glm::vec3 endValue, float height, int count, float duration) {
    Tween tween = Manage(std::make_shared<detail::JumpTween>(
                             std::move(getter), [set = std::move(setter)](const glm::vec3& v) { set(v); },
                             endValue, height, count),
                         duration);
    // Progress is even over the whole way, so no arc is hurried by an ease.
    tween.core_->ease = Ease::Linear;
    return tween;
}

// No property stands behind this tween: the getter gives back `from` however often it is asked,
// and the values go only to onValue. An empty onValue is allowed, and the tween then merely takes
// up time.
Tween Tween::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    return To<float>([from] { return from; },
                     [on = std::move(onValue)](const float& v) {
                         if (on) on(v);
                     },
                     to, duration);
}

// The tween changes nothing and only lasts for the given time, with the call stored as its
// onComplete. Anything that later assigns onComplete therefore replaces the call. Negative seconds
// count as 0.
Tween Tween::DelayedCall(float seconds, std::function<void()> call, bool unscaled) {
    Tween tween = Manage(std::make_shared<detail::EmptyTween>(), seconds);
    tween.core_->ease = Ease::Linear;
    tween.core_->unscaled = unscaled;
    tween.core_->onComplete = std::move(call);
    return tween;
}

// --- sequences ---

Sequence Sequence::Create() {
    // Does not go through Manage, because a sequence is given no duration: its length grows as
    // items are added.
    auto core = std::make_shared<detail::SequenceCore>();
    detail::TweenManager::Get().Add(core);
    return Sequence(std::move(core));
}

bool Sequence::Accepts(const Tween& tween) const {
    // An empty handle on either side is refused silently; only a refusal by CanAdd is logged.
    if (!core_ || !tween.Core()) return false;
    const char* why = "";
    // The unchecked cast holds because the constructor that takes a core is private and Create()
    // passes it a SequenceCore. The other casts in these methods rest on the same rule.
    if (static_cast<const detail::SequenceCore&>(*core_).CanAdd(*tween.Core(), &why)) return true;
    Log::Warning(std::string("a tween was not added to a sequence: ") + why);
    return false;
}

// Tweens of 1 s and 0.5 s appended to an empty sequence start at 0 and 1 and make it 1.5 s long. A
// refused tween is left out and the chain goes on.
Sequence& Sequence::Append(const Tween& tween) {
    if (Accepts(tween)) static_cast<detail::SequenceCore&>(*core_).Append(tween.Core());
    return *this;
}

// After appending tweens of 1 s and 2 s, a joined one starts at 1, beside the second. In an empty
// sequence it starts at 0.
Sequence& Sequence::Join(const Tween& tween) {
    if (Accepts(tween)) static_cast<detail::SequenceCore&>(*core_).Join(tween.Core());
    return *this;
}

// A negative time is raised to 0 by the core. Join then refers to this tween, wherever on the
// timeline it was put.
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (Accepts(tween)) static_cast<detail::SequenceCore&>(*core_).Insert(atSeconds, tween.Core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (!Accepts(tween)) return *this;
    auto& sequence = static_cast<detail::SequenceCore&>(*core_);
    // Room is made first: for a 0.5 s tween, items at 0 and 1 move to 0.5 and 1.5, and then the
    // tween goes in at 0. In the other order it would be shifted with the rest. A Join after this
    // starts at 0.
    sequence.PrependInterval(tween.Core()->Span());
    sequence.Insert(0.0, tween.Core());
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Callbacks do not pass through Accepts, so one added after the start is dropped without a
    // warning.
    if (core_ && !core_->started) {
        auto& sequence = static_cast<detail::SequenceCore&>(*core_);
        // The end is taken as it is now; tweens appended later do not move the callback.
        sequence.InsertCallback(sequence.duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    // Items are sorted once, at the start, so a callback added later could stand out of order. It
    // is dropped instead.
    if (core_ && !core_->started)
        static_cast<detail::SequenceCore&>(*core_).InsertCallback(atSeconds, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only lengthens the timeline: after 0.5 on a 1 s sequence, the next appended tween starts at
    // 1.5.
    if (core_ && !core_->started) static_cast<detail::SequenceCore&>(*core_).AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    // Every item already placed moves later by this time, and so does the point where Join puts
    // the next tween. A negative time changes nothing.
    if (core_ && !core_->started) static_cast<detail::SequenceCore&>(*core_).PrependInterval(seconds);
    return *this;
}

}  // namespace engine
