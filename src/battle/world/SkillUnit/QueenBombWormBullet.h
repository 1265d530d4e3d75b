// QueenBombWormBullet: a monster's shot that spins its drawing as it flies. Pooled in "Bullet".
#pragma once

#include "battle/traps/Bullet/Bullet.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

class QueenBombWormBullet : public Bullet {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Bullet/QueenBombWormBullet";

    engine::Ref<engine::Object> renderTrf;  // the drawn part, turned about the screen axis
    float speed = 10.0f;                    // half-turns per second (10: five turns a second)

    QueenBombWormBullet() = default;
    QueenBombWormBullet(const QueenBombWormBullet& other) = default;

    // The flight's step, then the spin: game-frame seconds x 180 x speed degrees.
    void OnUpdate() override;

    static void Build(engine::Object& root);
};
