// TestBulletGenerator: the developer shot generator, used by nothing in the game: once started it
// fires a straight prototype shot at its target every interval.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Object;
}
class Bullet_Linear;

// Nothing starts the routine by itself: the developer scene calls StartGenerate. Each shot is a new
// object beside the generator, launched at once; a shot that has arrived is removed.
class TestBulletGenerator : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float interval = 1.0f;    // seconds of game time between shots
    float shotSpeed = 10.0f;  // units per second
    int fired = 0;

    void StartGenerate();
    engine::Routine GenerateCo();
    // One shot now; null without a target.
    Bullet_Linear* Fire();

    void OnUpdate() override;

private:
    std::vector<engine::Ref<Bullet_Linear>> shots_;
};
