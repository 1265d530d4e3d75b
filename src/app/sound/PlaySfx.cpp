// Sounds on enable and disable through the sound manager.
#include "app/sound/PlaySfx.h"

#include "app/sound/SoundMan.h"

// Enabling sounds one id, at once or through a delayed routine held in delayCo; disabling cancels
// that routine, sounds the other id without looping and stops the enable loop. Both paths end in
// the private Play, which chooses between a plain one-shot and a tracked sound.
PlaySfx::PlaySfx(const PlaySfx& other)
    : engine::Component(other),
      overlapMax(other.overlapMax),
      loop(other.loop),
      delay(other.delay),
      sfxIdOnEnable(other.sfxIdOnEnable),
      sfxIdOnDisable(other.sfxIdOnDisable) {}

void PlaySfx::Play(std::string_view id) {
    Play(id, loop);
}

void PlaySfx::Play(std::string_view id, bool doLoop) {
    SoundMan* manager = SoundMan::In();
    if (manager == nullptr) return;
    // A loop is tracked even with overlapMax 0, because StopLoop can only find tracked sounds.
    if (overlapMax <= 0 && !doLoop) {
        manager->PlayOneshot(id);
    } else {
        manager->PlaySfx(id, overlapMax, doLoop);
    }
}

engine::Routine PlaySfx::PlayCR(float sec, std::string id) {
    co_await engine::wait::Seconds(sec);
    Play(id);
}

void PlaySfx::OnEnable() {
    if (sfxIdOnEnable.empty()) return;
    if (delay <= 0.0f) {
        Play(sfxIdOnEnable);
        return;
    }
    if (delayCo) StopRoutine(delayCo);
    delayCo = StartRoutine(PlayCR(delay, sfxIdOnEnable));
}

void PlaySfx::OnDisable() {
    // Cancelled first, so a sound still waiting cannot start after the component is disabled.
    if (delayCo) {
        StopRoutine(delayCo);
        delayCo = engine::Routine();
    }
    // A manager is not made for a sound while objects are being torn down.
    if (!SoundMan::HasInstance()) return;
    if (!sfxIdOnDisable.empty()) Play(sfxIdOnDisable, false);
    if (loop) SoundMan::In()->StopLoop(sfxIdOnEnable);
}
