// TriggerFlip: an area at a floor end that turns monsters round to send them one way; a monster
// already facing that way, or riding a transporter, is left alone.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/TriggerListener.h"
#include "engine/text/EnumNames.h"

class Monster;

class TriggerFlip : public engine::Component, public engine::TriggerListener {
public:
    enum class SendDir : int32_t { right = 0, left = 1 };

    SendDir sendDir = SendDir::right;

    void OnTriggerEnter(engine::Collider& other) override;

    // An activating monster not in Transport or VerticalMove that faces away from sendDir gets
    // its horizontal force set to 0, turns to sendDir and goes straight to Idle (not forced).
    void Flip(Monster* monster) const;
};
DEEPVAULT_ENUM_NAMES(TriggerFlip::SendDir, right, left)
