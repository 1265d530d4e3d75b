// MergeShotTemplates: the container is a bare transform; the shot carries its touch trigger.
#include "battle/traps/MergeShot/MergeShotTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/MergeShot/MergeShotBullet.h"
#include "battle/traps/MergeShot/MergeShotOrbitContainer.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider.h"

// Each entry pairs a template path, built from a folder constant and the class's own id, with a
// function that fills the template's root object. For the shot that means the bullet component
// plus a trigger circle of radius 0.15, centred on the root by its zero offset.
TemplateRegistry::List MergeShotTemplates::List() {
    return {
        {std::string(ContainerFolder) + MergeShotOrbitContainer::TEMPLATE,
         [](engine::Object& root) { root.AddComponent<MergeShotOrbitContainer>(); }},
        {std::string(BulletFolder) + MergeShotBullet::BULLET_ID,
         [](engine::Object& root) {
             root.AddComponent<MergeShotBullet>();
             root.AddComponent<engine::CircleCollider>(kShotRadius, glm::vec2(0.0f), true);
         }},
    };
}

bool MergeShotTemplates::BindPools() {
    return PoolBindings::Bind<MergeShotOrbitContainer>(PoolFactory::POOL_OBJ_MergeShotContainer);
}

void MergeShotTemplates::Register(engine::Templates& store) {
    // The list has to be stored before the name check, because that check goes through the store
    // and should meet these entries too; both folders lie under "Prefabs".
    TemplateRegistry::Register(store, "battle-merge-shot", List());
    TemplateRegistry::CheckObjectNames(store, "Prefabs");
    BindPools();
}
