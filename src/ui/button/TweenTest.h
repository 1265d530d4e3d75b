// TweenTest: a developer's test piece beside the buttons: once it starts, its colour effect
// breathes toward full colour and back without end; ShakeOneWayLoop shakes the target's rotation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "ui/behaviour/UIColorEffect.h"

class TweenTest : public engine::Component {
public:
    static constexpr float kBreathSeconds = 1.0f;
    static constexpr float kShakeSeconds = 0.25f;
    static constexpr int kShakeLoops = 2147483647;

    engine::Ref<engine::Object> trfTarget;  // whose rotation ShakeOneWayLoop shakes
    engine::Ref<UIColorEffect> imgEffect;

    // The colour factor from where it stands to 1 over 1 s, out-cubic, back and forth for ever.
    void OnStart() override;
    // A 0.25 s shake of the target's rotation (20 degrees around the forward axis, vibrato 20,
    // randomness 90, no fade-out), looped back and forth 2147483647 times; nothing without a target.
    engine::Sequence ShakeOneWayLoop();

    const engine::Tween& breath() const { return breath_; }

private:
    engine::Tween breath_;
};
