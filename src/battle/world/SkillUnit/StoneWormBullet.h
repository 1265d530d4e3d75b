// StoneWormBullet: the marker component of the stone worm's shot; it does nothing of its own (the
// shot itself is the plain Bullet beside it on the template).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class StoneWormBullet : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Bullet/StoneWormBullet";

    StoneWormBullet() = default;
    StoneWormBullet(const StoneWormBullet& other) = default;

    void OnStart() override {}
    void OnUpdate() override {}

    // The plain Bullet of the template, with this marker beside it.
    static void Build(engine::Object& root);
};
