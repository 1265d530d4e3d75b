// RenderEntity: a monster's drawing: its skeleton, the hit flash, fades and status effects. It sits
// on the object that carries the drawing, so moving it moves what the player sees and not the body.
#pragma once

#include <functional>
#include <string>

#include "battle/world/MonEntityBase.h"
#include "foundation/LogEx.h"

class RenderEntity : public MonEntityBase {
public:
    using Action = std::function<void()>;

    RenderEntity() = default;
    RenderEntity(const RenderEntity& other) : MonEntityBase(other) {}

    // Plays the named animation on the skeleton, looped or once; completeAction (may be none) runs
    // at the end of every pass and replaces any earlier one. Until the skeleton drawing is built
    // nothing plays and no pass ends, as for a name the skeleton lacks.
    virtual void PlayAnimation(const std::string& /*name*/, bool /*isLoop*/, Action /*completeAction*/) {
        static bool logged = false;
        NotBuiltYet("PlayAnimation", logged);
    }
    // Tweens the skeleton's alpha to 1 (in) or 0 (out) over duration seconds of game time after
    // delay seconds, then runs onComplete; a running fade is first completed. Until the skeleton
    // drawing is built nothing fades and onComplete never runs.
    virtual void Fade(bool /*isIn*/, float /*duration*/, Action /*onComplete*/, float /*delay*/) {
        static bool logged = false;
        NotBuiltYet("Fade", logged);
    }
    // Ends the running fade at its end value and runs its completion at once.
    virtual void KillFadeTween() {}
    // Starts the red-white hit flash over; nothing until the skeleton drawing is built.
    virtual void DoHitAnim() {}
    // The skeleton's animation speed: 1 normal, 0 holds the current pose. Nothing until the
    // skeleton drawing is built.
    virtual void ChangeAnimationSpeed(float /*speed*/) {}

private:
    // Logged once per operation and run, so a monster that waits on its drawing says why.
    static void NotBuiltYet(const char* operation, bool& logged) {
        if (logged) return;
        logged = true;
        LogEx::W(Log::Battle, "RenderEntity.{0}: the skeleton drawing is not there yet", operation);
    }
};
