// Instances of registered templates.
#include "app/GameFactory.h"

#include "app/ResourceMan.h"

engine::Object* GameFactory::Create(std::string_view prefabName, engine::Object* holder) {
    ResourceMan* resources = ResourceMan::In();
    // Without a ResourceMan the result is null as well, and nothing is logged here, so callers
    // have to test it.
    engine::Object* prefab = resources != nullptr ? resources->GetPrefab(prefabName) : nullptr;
    if (prefab == nullptr) return nullptr;
    return engine::Object::Instantiate(*prefab, holder);
}
