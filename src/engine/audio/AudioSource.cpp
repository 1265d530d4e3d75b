// Playing, stopping and layering clips on a source through the current audio system.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Turns play requests on a source into voices of the current AudioSystem and keeps their numbers
// for later calls. voice_ is the clip started by Play, 0 when there is none, and oneShots_ are the
// voices layered by PlayOneShot. Without a system, the playing methods warn once per process and
// do nothing, while stopping and asking stay quiet.
AudioSystem* System(const AudioSource& source) {
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        static bool warned = false;
        if (!warned) Log::Warning("No audio system: sounds are not played", source.Owner());
        warned = true;
    }
    return system;
}

}  // namespace

// The voices are left out on purpose: with the same numbers, stopping the copy would silence the
// original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), output_(other.output_), volume_(other.volume_), loop_(other.loop_) {}

void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
    AudioSystem* system = System(*this);
    if (!system) return;
    // Comes before the checks below, so Play on a disabled source or without a clip still ends the
    // old sound.
    if (voice_) system->Stop(voice_);
    voice_ = 0;
    if (!IsActiveAndEnabled() || !clip_) return;
    voice_ = system->Play(*this, clip_, loop_, 1.0f);
}

void AudioSource::Stop() {
    AudioSystem* system = AudioSystem::Current();
    if (system) {
        if (voice_) system->Stop(voice_);
        for (AudioBackend::Voice voice : oneShots_) system->Stop(voice);
    }
    // The numbers are forgotten even when no system is left to stop them.
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = AudioSystem::Current();
    return system && system->IsPlaying(voice_);
}

double AudioSource::Time() const {
    AudioSystem* system = AudioSystem::Current();
    return system ? system->TimeOf(voice_) : 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    AudioSystem* system = System(*this);
    if (!system || !clip || !IsActiveAndEnabled()) return;
    system->KeepPlaying(oneShots_);
    // A result of 0 means that no voice was started, so nothing is kept.
    if (const AudioBackend::Voice voice = system->Play(*this, std::move(clip), false, volumeScale)) oneShots_.push_back(voice);
}

size_t AudioSource::OneShotsPlaying() const {
    AudioSystem* system = AudioSystem::Current();
    if (!system) return 0;
    return static_cast<size_t>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [&](AudioBackend::Voice voice) { return system->IsPlaying(voice); }));
}

}  // namespace engine
