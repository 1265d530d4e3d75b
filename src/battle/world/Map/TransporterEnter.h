// TransporterEnter: the entry area of a transporter between two floors. A monster whose collider
// enters it is teleported, made to jump or fly down or up, or turned back, by the kind, by whether
// it carries treasure and by whether it has been in the treasure room.
#pragma once

#include <cstdint>

#include "battle/world/Map/TransportKind.h"
#include "battle/world/Map/TransporterExit.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"

class Monster;

class TransporterEnter : public engine::Component, public engine::TriggerListener {
public:
    static constexpr float kDisappearDelay = 0.2f;  // seconds of each fade of the Transport ride

    engine::Ref<TransporterExit> exit;
    int32_t enterFloor = 0;
    int32_t exitFloor = 0;
    TransportKind kind = TransportKind::Teleport;

    // A collider tagged "Monster" whose object carries a Monster is handed to Transport.
    void OnTriggerEnter(engine::Collider& other) override;

    // The JumpUp direction from a floor: -1 from an odd floor, +1 from an even one (the heading
    // on the floor above).
    static int32_t GetDirByJumpUpWithFloor(int32_t floor) { return floor % 2 != 0 ? -1 : 1; }

    // Only a monster that is flying or on the ground and may decide is moved; then by kind.
    void Transport(Monster* monster);
};
