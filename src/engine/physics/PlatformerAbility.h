// PlatformerAbility: the base of what a platformer body can do (walk, fly, jump, the game's own).
// Abilities sit on the body's object; the body runs them in its physics step, in component order:
// ProcessAbility before it moves, LateProcessAbility after its flags are refreshed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class PlatformerBody;

class PlatformerAbility : public Component {
public:
    // Out of line: the body reference needs the full body type to copy and release.
    PlatformerAbility();
    PlatformerAbility(const PlatformerAbility& other);
    ~PlatformerAbility() override;

    // A forbidden ability does nothing.
    bool Permitted() const { return permitted_; }
    void SetPermitted(bool permitted) { permitted_ = permitted; }

    // The body on the same object, or null.
    PlatformerBody* Body() const;

    virtual void ProcessAbility() {}
    virtual void LateProcessAbility() {}

    // Finds the body; an override calls the base first.
    void OnStart() override;

protected:
    // Permitted, with a body whose condition is Normal.
    bool AbilityAuthorized() const;

private:
    mutable Ref<PlatformerBody> body_;
    bool permitted_ = true;
};

}  // namespace engine
