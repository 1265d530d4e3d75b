// ImageFader: an image's alpha pulsing endlessly between two values.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class Image;
}

class ImageFader : public engine::Component {
public:
    engine::Ref<engine::Image> render;
    float startValue = 0.0f;
    float endValue = 0.7f;
    engine::Ease ease = engine::Ease::InOutSine;
    float startDelay = 0.0f;  // seconds
    float fadeTime = 1.0f;    // seconds per pass

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
