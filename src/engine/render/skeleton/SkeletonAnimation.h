// SkeletonAnimation: a skeleton in the world: its data, live pose and animation state, advanced in
// the frame's animation step while the component is enabled on an active object (scaled game
// time unless asked otherwise), and drawn as a stylised figure at its object's placement, sorted
// like any renderer. The skeleton's space maps to the object's local space, one unit to one unit.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/skeleton/SkeletonPlayer.h"

namespace engine {

class SkeletonAnimation : public Renderer {
public:
    SkeletonAnimation() = default;
    // Copies (template instances) take the data and settings and start with a fresh state.
    SkeletonAnimation(const SkeletonAnimation& other);

    // The data by resource name ("Skeletons/<name>"), or as loaded. initialize builds the pose and
    // state at once (the state's notification handlers are kept).
    bool SetSkeletonData(std::string_view name, bool initialize = true);
    void SetSkeletonData(SkeletonDataPtr data, bool initialize = true);
    const SkeletonDataPtr& SkeletonDataAsset() const { return player_.Data(); }
    // Builds the pose and state from the data (overwrite: again, if they exist).
    bool Initialize(bool overwrite) { return player_.Initialize(overwrite); }
    bool IsValid() const { return player_.IsValid(); }

    // Null until the component has valid data.
    Skeleton* GetSkeleton() const { return player_.GetSkeleton(); }
    AnimationState* GetState() const { return player_.GetState(); }

    // Read when the pose and state are built.
    // The skin, with the slots back to their set-up attachments and the pose applied at once;
    // false (logged) for a skin the data lacks.
    bool SetSkin(std::string_view name) { return player_.SetSkin(name); }
    void SetInitialSkin(std::string name) { player_.initialSkin = std::move(name); }
    void SetInitialAnimation(std::string name, bool loop) {
        player_.initialAnimation = std::move(name);
        player_.initialLoop = loop;
    }
    bool UnscaledTime() const { return player_.unscaledTime; }
    void SetUnscaledTime(bool unscaled) { player_.unscaledTime = unscaled; }
    // When set, disabling drops the tracks and returns to the set-up pose.
    bool ClearStateOnDisable() const { return clearStateOnDisable_; }
    void SetClearStateOnDisable(bool clear) { clearStateOnDisable_ = clear; }

    // A bone's position in the world. A bone the skeleton lacks (or no skeleton) logs a warning and
    // gives the origin (0, 0, 0).
    glm::vec3 BoneWorldPosition(std::string_view bone) const;
    // Advances by hand (tests, previews); the frame does this by itself while enabled.
    void Advance(float seconds) { player_.Advance(seconds); }

    void Submit(WorldDrawContext& context) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SkeletonPlayer player_;
    bool clearStateOnDisable_ = false;
};

}  // namespace engine
