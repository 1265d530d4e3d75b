// SkeletonAnimation: a skeleton in the world: its data, live pose and animation state, advanced in
// the frame's animation step while the component is enabled on an active object (scaled game
// time unless asked otherwise), and drawn as a stylised figure at its object's placement, sorted
// like any renderer. The skeleton's space maps to the object's local space, one unit to one unit.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/skeleton/SkeletonComponent.h"

namespace engine {

class SkeletonAnimation : public SkeletonComponent<Renderer> {
public:
    // Drawn with the fill shader until a material says otherwise.
    SkeletonAnimation() { SharedMaterial().shader = Shader::Find(Shader::kFill); }
    SkeletonAnimation(const SkeletonAnimation& other) = default;

    // When set, disabling drops the tracks and returns to the set-up pose.
    bool ClearStateOnDisable() const { return clearStateOnDisable_; }
    void SetClearStateOnDisable(bool clear) { clearStateOnDisable_ = clear; }

    // A bone's position in the world. A bone the skeleton lacks (or no skeleton) logs a warning and
    // gives the origin (0, 0, 0).
    glm::vec3 BoneWorldPosition(std::string_view bone) const;

    void Submit(WorldDrawContext& context) const override;
    void OnDisable() override;

private:
    bool clearStateOnDisable_ = false;
};

}  // namespace engine
