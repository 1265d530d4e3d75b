// SDL_mixer channels and chunks for the audio system's voices.
#include "engine/audio/AudioBackendSdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackendNull.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace engine {

// Plays the audio system's voices on SDL_mixer channels and chooses between that device and the
// silent one. Opening sets up the SDL audio subsystem, the mixer and a first set of channels. Each
// start then sweeps stale chunks, finds or builds the clip's chunk, takes a free channel and
// records the voice in the maps that stopping and gain changes look up. A channel stays reserved
// until its voice is stopped, and a cached chunk keeps its clip alive while the mixer may read its
// samples.
std::unique_ptr<AudioBackend> CreateAudioBackend(AudioDevice device) {
    if (device == AudioDevice::Sdl) {
        std::string error;
        if (auto sdl = AudioBackendSdl::Open(&error)) return sdl;
        Log::Warning("No audio device (" + error + "): sound is off");
    }
    return std::make_unique<AudioBackendNull>();
}

std::unique_ptr<AudioBackendSdl> AudioBackendSdl::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // No format changes allowed: SDL converts for the device, and the clips' samples play as they are.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
        if (error) *error = Mix_GetError();
        // A failed open undoes the earlier steps in reverse, leaving no audio subsystem running
        // behind the null backend.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::unique_ptr<AudioBackendSdl>(new AudioBackendSdl());
    // Sized by the number of channels the mixer reports; an index in this list is the mixer's
    // channel number.
    backend->channelUsed_.assign(static_cast<size_t>(Mix_AllocateChannels(32)), false);
    return backend;
}

AudioBackendSdl::~AudioBackendSdl() {
    // Playback stops before the chunks are freed, since a sounding channel still reads from its
    // chunk. The chunks must in turn go before the mixer closes.
    Mix_HaltChannel(-1);
    // A quick-loaded chunk does not own its samples: freeing it frees only the chunk itself.
    for (auto& [clip, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioBackendSdl::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    // The key is the clip's address. It cannot be reused by another clip while the entry exists,
    // because the entry shares ownership of the clip.
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    CachedChunk cached;
    cached.clip = clip;
    if (clip->IsEncoded()) {
        const std::string& bytes = clip->EncodedBytes();
        // The final 1 lets the mixer close the memory stream itself, on failure as well.
        cached.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    } else if (!clip->Samples().empty()) {
        const auto& samples = clip->Samples();
        // The chunk borrows the clip's samples without copying, and the cast only satisfies the
        // mixer's non-const parameter. The length is in bytes: 1000 samples of 16 bits are passed
        // as 2000.
        cached.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                         static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    }
    // Reached by encoded data that fails to load and by a clip with no samples. Neither is cached,
    // so a later start tries again.
    if (!cached.chunk) {
        Log::Warning("Audio clip " + clip->Name() + " cannot be played: " + Mix_GetError());
        return nullptr;
    }
    return chunks_.emplace(clip.get(), std::move(cached)).first->second.chunk;
}

void AudioBackendSdl::ReleaseUnusedChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // A chunk whose voice has not been stopped must stay, even when nobody else holds the
        // clip.
        const bool inUse = std::any_of(voiceClips_.begin(), voiceClips_.end(),
                                       [&](const auto& entry) { return entry.second == it->first; });
        // Only this cache holds the clip: nobody can play it again.
        if (!inUse && it->second.clip.use_count() == 1) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

int AudioBackendSdl::FreeChannel() {
    // Channels stay with their voice until the system stops it, even after the device finished
    // the sound, so a stop can never cut a newer voice.
    for (size_t i = 0; i < channelUsed_.size(); ++i)
        if (!channelUsed_[i]) return static_cast<int>(i);
    // All channels are taken, so the count doubles: from 32 to 64, after which the search below
    // returns channel 32.
    const int grown = Mix_AllocateChannels(static_cast<int>(channelUsed_.size() * 2));
    channelUsed_.resize(static_cast<size_t>(grown), false);
    for (size_t i = 0; i < channelUsed_.size(); ++i)
        if (!channelUsed_[i]) return static_cast<int>(i);
    return -1;
}

bool AudioBackendSdl::Start(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop, float gain) {
    if (!clip) return false;
    // The sweep runs only here, so an unused chunk can stay in memory until the next start. The
    // clip about to play survives it if already cached, because the caller holds it as well.
    ReleaseUnusedChunks();
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    const int channel = FreeChannel();
    if (channel < 0) return false;
    // Volume is set before playing so the first samples already have the right loudness. A gain of
    // 0.3 becomes 38 on the mixer's scale of 0 to 128; gains outside 0 to 1 are clamped.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // The mixer takes a repeat count: -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Audio clip " + clip->Name() + " cannot be played: " + Mix_GetError());
        return false;
    }
    // The channel is marked only after playback has begun, so a failed start leaves it free for
    // the next voice.
    channelUsed_[static_cast<size_t>(channel)] = true;
    channels_[voice] = channel;
    voiceClips_[voice] = clip.get();
    return true;
}

void AudioBackendSdl::Stop(Voice voice) {
    auto it = channels_.find(voice);
    // A voice whose start failed has no channel, and stopping it does nothing.
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    channelUsed_[static_cast<size_t>(it->second)] = false;
    channels_.erase(it);
    voiceClips_.erase(voice);
}

void AudioBackendSdl::SetGain(Voice voice, float gain) {
    auto it = channels_.find(voice);
    if (it == channels_.end()) return;
    Mix_Volume(it->second, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

int AudioBackendSdl::ChannelOf(Voice voice) const {
    auto it = channels_.find(voice);
    return it == channels_.end() ? -1 : it->second;
}

bool AudioBackendSdl::DevicePlaying(Voice voice) const {
    const int channel = ChannelOf(voice);
    // Turns false once the device finishes the sound, although the voice still holds its channel.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

int AudioBackendSdl::DeviceVolume(Voice voice) const {
    const int channel = ChannelOf(voice);
    // Passing -1 as the volume asks the mixer for the current value without changing it; the -1
    // returned otherwise means the voice has no channel.
    return channel >= 0 ? Mix_Volume(channel, -1) : -1;
}

}  // namespace engine
