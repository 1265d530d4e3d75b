// TriggerObject: a pooled trigger box placed at run time that waits for one object (a digging
// monster) and runs a callback when that object's collider enters it; every other collider is
// ignored.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TriggerListener.h"
#include "foundation/Actor.h"

class TriggerObject : public Actor, public Velmora::PoolingSystem::IPooler, public engine::TriggerListener {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/TriggerObject";
    static constexpr const char* PREFAB = "TriggerObject";
    using OnEnter = std::function<void()>;

    engine::Ref<engine::BoxCollider> col;

    TriggerObject() = default;
    // A copy waits for nobody.
    TriggerObject(const TriggerObject& other) : Actor(other), Velmora::PoolingSystem::IPooler(other) {}

    // Takes one from the "POOL_OBJ_Trigger" pool under the stage's miscellaneous holder and
    // initialises it; null (logged by the pool) when none can be taken.
    static TriggerObject* Create(engine::Object* waitFor, OnEnter onEnter, glm::vec3 position,
                                 glm::vec2 size);

    // Waits for that object, with that callback, a box of that size, at that world position.
    void Init(engine::Object* waitFor, OnEnter onEnter, glm::vec3 position, glm::vec2 size);
    void Activate() {}
    // Forgets the callback.
    void DeActivate() { _onEnter = nullptr; }
    // DeActivate, placed back at the origin, returned to its pool.
    void Recycle() override;

    // The callback runs (once per entry) when the awaited object's collider enters.
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Object* waitFor() const { return _waitFor.Get(); }

    // Builds the template: a trigger box and this component.
    static void Build(engine::Object& root);

private:
    OnEnter _onEnter;
    // The one object it waits for (objects have no numeric ids here; the reference is the
    // identity). None when new.
    engine::Ref<engine::Object> _waitFor;
};
