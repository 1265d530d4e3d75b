// ImageScaler: a breathing uniform scale, endlessly back and forth.
#pragma once

#include "engine/core/Component.h"

class ImageScaler : public engine::Component {
public:
    float randomStartDelay = 0.0f;  // the start waits a random 0..randomStartDelay seconds
    float scaleEndValue = 1.1f;
    float duration = 2.0f;  // seconds per pass

    void OnEnable() override;
    void OnDisable() override;
};
