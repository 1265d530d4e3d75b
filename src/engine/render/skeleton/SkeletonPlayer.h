// SkeletonPlayer: what the world and UI skeleton components share: the data, the live pose and
// animation state built from it, the settings they start with, and one frame's advance.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/skeleton/AnimationState.h"
#include "engine/render/skeleton/Skeleton.h"

namespace engine {

class Component;

class SkeletonPlayer {
public:
    SkeletonPlayer() = default;
    // A copy takes the settings and the data and builds its own pose and state; notification
    // handlers are not copied (they belong to the original's owners).
    SkeletonPlayer(const SkeletonPlayer& other);
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    // --- settings, read by Initialize ---
    std::string initialSkin;       // empty: the default skin
    std::string initialAnimation;  // empty: none
    bool initialLoop = true;
    float timeScale = 1.0f;     // the state's time scale after Initialize
    bool unscaledTime = false;  // advances on unscaled time

    const SkeletonDataPtr& Data() const { return data_; }
    // New data; with initialize, the pose and state are built again at once (the state's own
    // notification handlers are carried over to the new state).
    void SetData(SkeletonDataPtr data, bool initialize);
    // Builds the pose and state from the data; overwrite rebuilds an existing one. False without data.
    bool Initialize(bool overwrite);
    bool IsValid() const { return skeleton_ && state_; }

    Skeleton* GetSkeleton() const { return skeleton_.get(); }
    AnimationState* GetState() const { return state_.get(); }

    // Advances the state by `delta` seconds, then poses the skeleton.
    void Advance(float delta);
    // Drops the tracks and goes back to the set-up pose.
    void ClearState();
    // Changes the skin, puts the slots back to their set-up attachments (from the new skin) and
    // poses the skeleton at once. False (logged, nothing changed) for a skin the data lacks.
    bool SetSkin(std::string_view name);

    // The component it belongs to: advanced by the skeleton system only while that is enabled on an
    // active object. Not copied.
    Component* host = nullptr;
    // Joins the current skeleton system's advance for `owner` (from its OnEnable), and leaves it
    // (from its OnDisable).
    void Attach(Component& owner);
    void Detach();

private:
    SkeletonDataPtr data_;
    // Shared so that a handler that rebuilds them during an advance leaves the running ones alive.
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
};

}  // namespace engine
