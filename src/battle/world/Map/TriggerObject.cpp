// TriggerObject: the pooled one-object trigger of the dig action.
#include "battle/world/Map/TriggerObject.h"

#include <utility>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "engine/physics/Collider.h"

// Lends out a pooled trigger box that runs a callback when one awaited object enters. Create takes
// an instance from the pool and Init gives it its object, callback, size and place; Recycle clears
// these ties and hands it back. Between the two, OnTriggerEnter compares each entering collider's
// owner with the awaited object.
TriggerObject* TriggerObject::Create(engine::Object* waitFor, OnEnter onEnter, glm::vec3 position,
                                     glm::vec2 size) {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    engine::Object* parent = holders != nullptr ? holders->etcHolder.Get() : nullptr;
    TriggerObject* made = PoolFactory::GenerateTriggerObject<TriggerObject>(PREFAB, parent);
    if (made != nullptr) made->Init(waitFor, std::move(onEnter), position, size);
    return made;
}

void TriggerObject::Init(engine::Object* waitFor, OnEnter onEnter, glm::vec3 position, glm::vec2 size) {
    _waitFor = waitFor;
    _onEnter = std::move(onEnter);
    // The copy constructor does not take col over, so a copied trigger finds the box on its own
    // object at its first Init.
    if (col.Get() == nullptr) col = Owner()->GetComponent<engine::BoxCollider>();
    if (engine::BoxCollider* box = col.Get()) box->SetSize(size);
    SetPosition(position);
}

void TriggerObject::Recycle() {
    DeActivate();
    // With nobody awaited, a late entry is ignored by OnTriggerEnter.
    _waitFor = nullptr;
    SetPosition(glm::vec3(0.0f));
    SetLocalPosition(glm::vec3(0.0f));
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In())
        pools->Put<TriggerObject>(PoolFactory::POOL_OBJ_Trigger, this);
}

void TriggerObject::OnTriggerEnter(engine::Collider& other) {
    const engine::Object* awaited = _waitFor.Get();
    // The null test comes first, so a trigger that waits for nobody matches nothing.
    if (awaited == nullptr || other.Owner() != awaited) return;
    if (_onEnter) {
        // A copy: the callback may recycle this trigger, which forgets it.
        OnEnter run = _onEnter;
        run();
    }
}

void TriggerObject::Build(engine::Object& root) {
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    auto* trigger = root.AddComponent<TriggerObject>();
    // Stored here so that Init need not look the box up on this instance.
    trigger->col = box;
}
