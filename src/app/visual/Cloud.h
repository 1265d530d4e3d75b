// Cloud: a background decoration that drifts sideways and back for as long as it is enabled.
#pragma once

#include "engine/core/Component.h"

class Cloud : public engine::Component {
public:
    // Seconds of one sweep.
    float duration = 1.0f;
    // Units the sweep goes right (left when negative).
    float moveX = 0.0f;
    // Upper bound, in seconds of game time, of the random wait before the first sweep.
    float randomDelay = 0.0f;

    // A new endless back-and-forth sweep from where the cloud stands, after a new random wait.
    void OnEnable() override;
    // Ends the sweep, landing it on the end of the pass it was in.
    void OnDisable() override;
};
