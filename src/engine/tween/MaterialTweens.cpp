// Material tweens of line renderers.
#include "engine/tween/MaterialTweens.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace engine {

Tween MaterialTweens::Alpha(LineRenderer& line, size_t materialIndex, float endValue, float duration) {
    LineRenderer* target = &line;
    auto get = [target, materialIndex] {
        const Material* material = target->GetMaterial(materialIndex);
        // With no material at the index the value reads as 0, which only gives the tween something
        // to start from, since the setter then has nothing to write to.
        return material != nullptr ? material->Alpha() : 0.0f;
    };
    auto set = [target, materialIndex](float alpha) {
        if (Material* material = target->GetMaterial(materialIndex)) material->SetAlpha(alpha);
    };
    // Both lambdas hold a raw pointer to the line, so they rely on this target to end the tween
    // before the renderer is gone.
    return Tween::Float(get, set, endValue, duration).SetTarget(target);
}

}  // namespace engine
