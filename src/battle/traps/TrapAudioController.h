// TrapAudioController: a trap's own sounds: the action sound on entering attack and the destroy
// sound, both read from the current trap row.
#pragma once

#include <string>

#include "battle/traps/TrapAI/State.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Trap;

class TrapAudioController : public engine::Component {
public:
    TrapAudioController() = default;
    TrapAudioController(const TrapAudioController& other) : engine::Component(other), trap_(other.trap_) {}

    Trap* trap() const { return trap_.Get(); }
    void Init(Trap* owner) { trap_ = owner; }
    void Activate() {}
    void DeActivate() {}
    void Fin() {}

    // The row's sfxAction (when not empty) on a change into attack from another state.
    void PlayTransitionSfx(TrapAI::State oldState, TrapAI::State curState);
    // The row's sfxDestroy, when not empty.
    void PlayDestroySfx();
    // Every sound of the trap goes through here; an empty id plays nothing.
    virtual void PlaySfx(const std::string& soundId) { Play(soundId); }
    // A one-shot of the id on the sound manager; an empty id plays nothing.
    static void Play(const std::string& soundId);

private:
    engine::Ref<Trap> trap_;
};
