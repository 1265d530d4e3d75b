// SpriteFader: a sprite's alpha pulsing endlessly down to 0 and back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

class SpriteFader : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> render;
    float startDelay = 0.0f;  // seconds
    float fadeTime = 1.0f;    // seconds per pass

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
