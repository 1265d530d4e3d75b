// PlaySfx: the component that sounds an id when its object is shown and another when it is hidden.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

// The enable id plays when the component becomes active and enabled, after `delay` seconds of scaled
// game time when set, and with `loop` for as long as it stays enabled; the disable id plays when it
// is disabled. Both go through the sound manager with `overlapMax`: 0 or less without `loop` is a
// plain one-shot. The disable sound never loops, since nothing would ever stop it.
class PlaySfx : public engine::Component {
public:
    int32_t overlapMax = 0;
    bool loop = false;
    float delay = 0.0f;  // seconds of scaled game time
    std::string sfxIdOnEnable;
    std::string sfxIdOnDisable;

    PlaySfx() = default;
    // A copy has the settings, not the pending delayed play of the original.
    PlaySfx(const PlaySfx& other);

    // Plays the id with this component's settings; nothing while the application quits.
    void Play(std::string_view id);
    // Waits sec seconds of scaled game time, then plays the id.
    engine::Routine PlayCR(float sec, std::string id);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(std::string_view id, bool doLoop);

    engine::Routine delayCo;
};
