// MergeShotTemplates: the templates of the merge-shot container and its shot, and their start-up
// registration (templates and the container's pool).
#pragma once

#include "app/TemplateRegistry.h"

namespace engine {
class Templates;
}

class MergeShotTemplates {
public:
    static constexpr const char* ContainerFolder = "Prefabs/Battle/UserSkill/";
    static constexpr const char* BulletFolder = "Prefabs/Battle/Bullet/";
    // Radius of a shot's touch trigger (world units).
    static constexpr float kShotRadius = 0.15f;

    static TemplateRegistry::List List();
    // Binds "POOL_OBJ_MergeShotContainer" to the container kind.
    static bool BindPools();
    // The whole start-up step: the list into the store (object names checked again across the
    // store), then the pool binding.
    static void Register(engine::Templates& store);
};
