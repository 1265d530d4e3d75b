// ImageRotator: a full turn about the view axis every `rotTime`, endlessly.
#pragma once

#include "engine/core/Component.h"

class ImageRotator : public engine::Component {
public:
    float randomDelay = 0.0f;  // the start waits a random 0..randomDelay seconds
    float rotTime = 5.0f;      // seconds per turn
    bool clockWise = true;

    void OnEnable() override;
    void OnDisable() override;
};
