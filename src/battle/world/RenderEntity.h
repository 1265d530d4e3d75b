// RenderEntity: a monster's drawing: its skeleton, the hit flash, fades and status effects. It sits
// on the object that carries the drawing, so moving it moves what the player sees and not the body.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/MonEntityBase.h"
#include "engine/core/Ref.h"
#include "engine/render/skeleton/SkeletonData.h"
#include "engine/tween/Sequence.h"

class RenderEntity : public MonEntityBase {
public:
    using Action = std::function<void()>;

    static constexpr float kHitFlashStep = 0.05f;  // seconds to red, then as long back to white

    // Set in the template; either left unset is looked up under this object at Init.
    engine::Ref<SkeletonAnimRenderer> skeleton;
    engine::Ref<FxRenderer> fxRender;

    RenderEntity() = default;
    RenderEntity(const RenderEntity& other)
        : MonEntityBase(other), skeleton(other.skeleton), fxRender(other.fxRender) {}

    // Binds the skeleton to the monster's animation row (its skeleton data and the event handler),
    // initialises the effects, fills the animation cache and builds the hit flash.
    void Init(Monster* owner) override;
    // Alpha 1 and no fill. A pooled instance respawned as another monster id first takes that
    // monster's skeleton data.
    void Activate() override;
    // Ends the skeleton's colour and fade tweens (completing them) and the held stun effect.
    void DeActivate() override;
    // Kills the hit flash (completing it), then ends the skeleton and the effects.
    void Fin() override;
    // Kills and forgets the hit flash alone.
    void ClearTween();

    // Plays the named animation on the skeleton, looped or once, at time scale 1; completeAction
    // (may be none) runs at the end of every pass and replaces any earlier one. A name the
    // skeleton lacks is logged and nothing plays.
    virtual void PlayAnimation(const std::string& name, bool isLoop, Action completeAction);
    // Tweens the skeleton's alpha to 1 (in) or 0 (out) over duration seconds of game time after
    // delay seconds, then runs onComplete; a running fade is first completed.
    virtual void Fade(bool isIn, float duration, Action onComplete, float delay);
    // Ends the running fade at its end value and runs its completion at once.
    virtual void KillFadeTween();
    // Starts the red-white hit flash over from its start.
    virtual void DoHitAnim();
    // The skeleton's animation speed: 1 normal, 0 holds the current pose.
    virtual void ChangeAnimationSpeed(float speed);
    void OnChangeSpeed() {}

    // The animations of the monster's row that its skeleton has, by name (each name once).
    const std::map<std::string, const engine::AnimationData*>& animCache() const { return _animCache; }
    const engine::Sequence& hitSeq() const { return _hitSeq; }

private:
    SkeletonAnimRenderer* Skeleton() const;
    // Gives the skeleton the data of the monster's animation row when it shows other data, and
    // refills the cache from it.
    void BindSkeletonData();
    void FillAnimCache();
    // Hands the skeleton's events to the monster's event entity (once the skeleton has data).
    void ListenToEvents();
    void BuildHitSeq();
    void LogNoSkeleton(const char* operation) const;

    engine::Sequence _hitSeq;
    std::map<std::string, const engine::AnimationData*> _animCache;
};
