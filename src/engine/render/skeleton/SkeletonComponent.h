// SkeletonComponent: what the world skeleton (SkeletonAnimation, a Renderer) and the UI skeleton
// (SkeletonGraphic, a Graphic) offer alike: the data, the live pose and animation state, the
// settings they start with and the advance in the frame's animation step while enabled on an
// active object, all kept by one SkeletonPlayer. Each derived class adds only how it draws.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/render/skeleton/SkeletonPlayer.h"

namespace engine {

template <class Base>
class SkeletonComponent : public Base {
public:
    // The data by resource name ("Skeletons/<name>"), or as loaded. initialize builds the pose and
    // state at once (the state's notification handlers are kept). False (logged) when the resource
    // cannot be loaded.
    bool SetSkeletonData(std::string_view name, bool initialize = true) {
        SkeletonDataPtr data = SkeletonData::Load(name);
        if (!data) return false;
        SetSkeletonData(std::move(data), initialize);
        return true;
    }
    void SetSkeletonData(SkeletonDataPtr data, bool initialize = true) {
        player_.SetData(std::move(data), initialize);
    }
    const SkeletonDataPtr& SkeletonDataAsset() const { return player_.Data(); }
    // Builds the pose and state from the data (overwrite: again, if they exist).
    bool Initialize(bool overwrite) { return player_.Initialize(overwrite); }
    bool IsValid() const { return player_.IsValid(); }

    // Null until the component has valid data.
    Skeleton* GetSkeleton() const { return player_.GetSkeleton(); }
    AnimationState* GetState() const { return player_.GetState(); }

    // The skin, with the slots back to their set-up attachments and the pose applied at once;
    // false (logged) for a skin the data lacks.
    bool SetSkin(std::string_view name) { return player_.SetSkin(name); }
    // Read when the pose and state are built.
    void SetInitialSkin(std::string name) { player_.initialSkin = std::move(name); }
    void SetInitialAnimation(std::string name, bool loop) {
        player_.initialAnimation = std::move(name);
        player_.initialLoop = loop;
    }
    bool UnscaledTime() const { return player_.unscaledTime; }
    void SetUnscaledTime(bool unscaled) { player_.unscaledTime = unscaled; }
    // Advances by hand (tests, previews); the frame does this by itself while enabled.
    void Advance(float seconds) { player_.Advance(seconds); }

    void OnEnable() override { player_.Attach(*this); }
    void OnDisable() override { player_.Detach(); }

protected:
    SkeletonComponent() = default;
    // Copies (template instances) take the data and settings and start with a fresh state.
    SkeletonComponent(const SkeletonComponent& other) = default;

    SkeletonPlayer player_;
};

}  // namespace engine
