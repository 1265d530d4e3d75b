// TrapRenderEntity: a trap's drawing: its skeleton renderer, loaded from the trap row's animation
// id, and the dispatch of the skeleton's animation events to the trap by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Trap;

class TrapRenderEntity : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<SkeletonAnimRenderer> skeletonAnimRenderer;  // on the template, or found in the children

    TrapRenderEntity() = default;
    TrapRenderEntity(const TrapRenderEntity& other)
        : engine::Component(other), skeletonAnimRenderer(other.skeletonAnimRenderer), trap_(other.trap_) {}

    Trap* trap() const { return trap_.Get(); }
    void OnCreate() override;

    // Binds the trap and starts the renderer with OnAnimEvent as its event action (at once when it
    // has skeleton data, else when LoadSkeleton gives it some).
    void Init(Trap* owner);
    // The skeleton of the trap row (loaded again only when the row names another one), its skin.
    void Activate();
    void DeActivate() {}
    // A merge may change the skeleton (another animation id) and the skin.
    void Merge();
    void Fin();

    void PlayAnim(std::string_view name, bool isLoop, Action onComplete = nullptr, float timeScale = 1.0f);
    // Plays it once stretched to last `time` seconds of game time.
    void PlayAnimInTime(std::string_view name, float time, Action onComplete = nullptr);
    // The trap row's skinName; nothing when the row or the skin is missing (logged).
    void SetSkin();
    // Loads the skeleton of the trap row's animation id when it is not the one shown; false when
    // the row or its skeleton is missing (logged).
    bool LoadSkeleton();

    // An event whose name holds "hit" or "act" and not "sfx" is sent to the trap by that name;
    // others are ignored.
    void OnAnimEvent(const std::string& eventName);
    // True when OnAnimEvent passes the name on.
    static bool IsDispatched(std::string_view eventName);
    void _EventSound(const std::string& /*eventName*/) {}

private:
    // The renderer's event action is OnAnimEvent.
    void Listen();

    engine::Ref<Trap> trap_;
    std::string loadedAnimId_;
};
