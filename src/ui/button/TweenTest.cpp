// The developer's tween test piece.
#include "ui/button/TweenTest.h"

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

void TweenTest::OnStart() {
    UIColorEffect* effect = imgEffect.Get();
    if (effect == nullptr) return;
    // The getter and setter each carry a copy of this reference and test it on every call, so the
    // endless tween does not reach through a dead pointer once the effect is destroyed.
    engine::Ref<UIColorEffect> held(effect);
    breath_ = engine::Tween::Float([held] { return held ? held->colorFactor() : 0.0f; },
                                   [held](float factor) {
                                       if (held) held->SetColorFactor(factor);
                                   },
                                   1.0f, kBreathSeconds)
                  .SetEase(engine::Ease::OutCubic)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetTarget(effect);
}

engine::Sequence TweenTest::ShakeOneWayLoop() {
    engine::Object* target = trfTarget.Get();
    if (target == nullptr) return {};
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::TransformTweens::ShakeRotation(target->Tf(), kShakeSeconds, {0.0f, 0.0f, 20.0f},
                                                           20, 90.0f, false));
    sequence.SetLoops(kShakeLoops, engine::LoopType::Yoyo);
    // Unlike the breathing tween, the sequence is not kept in a member, so a caller that wants to
    // stop it must hold on to it.
    return sequence;
}
