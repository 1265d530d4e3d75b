// SkillUnitTemplates: the templates of the monster skill units (elements of the "Skill" pool,
// named like the Skill table's prefabName) and of the monster projectiles they go with (elements
// of the "Bullet" pool, named like the Bullet table's prefabName).
#pragma once

#include "app/TemplateRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/LayerMask.h"

class SkillUnitTemplates {
public:
    static TemplateRegistry::List List();

    // A projectile template: the kind on the root with a small trigger to touch its target by,
    // and the drawing on the child "render".
    template <class T>
    static T* BuildBullet(engine::Object& root) {
        auto* bullet = root.AddComponent<T>();
        bullet->layerMask = engine::LayerMask::All();  // the rows hit their own target only
        auto* trigger = root.AddComponent<engine::CircleCollider>();
        trigger->SetTrigger(true);
        trigger->SetRadius(0.15f);
        engine::Object::Create("render", &root);
        return bullet;
    }
};
