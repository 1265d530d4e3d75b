// A tracked sound effect: its own source on the manager's "Sfx" child, counted while it plays.
#include "app/sound/SoundMan.h"

SoundMan::Sound::Sound(SoundMan& manager, std::string id, bool doLoop)
    : _manager(&manager), _id(std::move(id)), _loop(doLoop) {
    _src = manager.CreateAudioSource(_id, doLoop);
}

void SoundMan::Sound::Play() {
    SoundMan* manager = _manager.Get();
    if (manager == nullptr || _stopped) return;
    manager->AddPlaying(shared_from_this());
    engine::AudioSource* source = _src.Get();
    if (source != nullptr) source->Play();
    if (_loop) return;
    // A clip that failed to load has no length: its place is given back in the next frame.
    const double length = engine::AudioClip::LengthOf(source ? source->Clip() : nullptr);
    manager->StartRoutine(manager->StopAfter(shared_from_this(), static_cast<float>(length)));
}

void SoundMan::Sound::StopAndDestroy() {
    // A second stop (the caller's, after the sound ended itself) must not free another sound's place.
    if (_stopped) return;
    _stopped = true;
    SoundMan* manager = _manager.Get();
    if (manager == nullptr) return;
    manager->DestroyAudioSource(_src.Get());
    _src = nullptr;
    manager->RemovePlaying(shared_from_this());
}
