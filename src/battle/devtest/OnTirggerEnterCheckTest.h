// OnTirggerEnterCheckTest: the developer probe of trigger layers, used by nothing in the game: on
// each touch it reads the touched collider's layer against its mask and does nothing with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TriggerListener.h"

class OnTirggerEnterCheckTest : public engine::Component, public engine::TriggerListener {
public:
    engine::LayerMask onMask = engine::LayerMask::All();

    void OnTriggerEnter(engine::Collider& other) override;
};
