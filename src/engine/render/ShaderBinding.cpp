// Re-binding materials to the build's shaders.
#include "engine/render/ShaderBinding.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

// Looks up a material's current shader name among the built-in shaders and swaps the pointer only
// on a match; RebindAll repeats this for a whole object tree.
bool ShaderBinding::Rebind(Material& material) {
    if (!material.shader) return false;
    ShaderPtr found = Shader::Find(material.shader->Name());
    if (!found) {
        Log::Warning("no shader " + material.shader->Name() + " in this build for material " + material.name);
        return false;
    }
    material.shader = std::move(found);
    return true;
}

int ShaderBinding::RebindAll(Object* root) {
    if (root == nullptr) return 0;
    int bound = 0;
    for (Renderer* renderer : root->GetComponentsInChildren<Renderer>(true)) {
        for (Material* material : renderer->SharedMaterials()) {
            // A material shared by several renderers is counted once for each, so the total can
            // exceed the number of distinct materials.
            if (Rebind(*material)) ++bound;
        }
    }
    return bound;
}

}  // namespace engine
