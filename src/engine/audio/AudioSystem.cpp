// Voice timing, gain updates and the mixer cache of the audio system.
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {

// One pointer for the whole process, without ownership. The system built last holds it, and the
// destructor clears it.
AudioSystem* current = nullptr;
// After tweens (animation step) and late updates of the frame.
constexpr int kLateUpdateOrder = 1000;

}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : runtime_(&runtime), backend_(std::move(backend)) {
    runtime_->AddSystem(FramePhase::LateUpdate, this, kLateUpdateOrder);
    current = this;
}

AudioSystem::~AudioSystem() {
    // Voices are stopped here, while backend_ still exists; the backend itself goes when the
    // members are destroyed.
    for (const Entry& entry : voices_) backend_->Stop(entry.voice);
    voices_.clear();
    // The runtime is touched only while it is still the active instance, as runtime_ is a plain
    // pointer that does not keep it alive.
    if (Runtime::Instance() == runtime_) runtime_->RemoveSystem(this);
    // A system built later may have taken over as current, and must stay so.
    if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() { return current; }

std::shared_ptr<AudioMixer> AudioSystem::LoadMixer(std::string_view name) {
    // A cached null counts as found, so a mixer that failed is neither read nor logged again.
    if (auto it = mixers_.find(name); it != mixers_.end()) return it->second;
    const std::string text(name);
    // Cached before loading, so that an output loop between mixer files ends here.
    mixers_[text] = nullptr;
    std::shared_ptr<AudioMixer> mixer;
    auto json = Resources::LoadJson("Sound/Mixers/" + text);
    if (!json) {
        Log::Error("Audio mixer " + text + " cannot be loaded: " + json.Error());
    } else {
        std::string error;
        mixer = AudioMixer::FromJson(*json, text, &error);
        if (!mixer) Log::Error("Audio mixer " + text + " is refused: " + error);
    }
    if (mixer && !mixer->OutputMixerName().empty()) {
        // This call recurses along the chain of outputs. If A sends to B and B back to A, the
        // inner request for A finds the null placeholder, so B logs an error and plays to the
        // device, while A is still linked to B.
        std::shared_ptr<AudioMixer> target = LoadMixer(mixer->OutputMixerName());
        auto groups = target ? target->FindMatchingGroups(mixer->OutputGroupName())
                             : std::vector<std::shared_ptr<AudioMixerGroup>>{};
        // The group name has to match exactly one group; with none or several, the mixer is kept
        // but stays unlinked.
        if (groups.size() != 1 || !mixer->SetOutput(groups.front()))
            Log::Error("Audio mixer " + text + " cannot send its output to " + mixer->OutputMixerName() + "/" +
                       mixer->OutputGroupName() + ": it plays straight to the device");
    }
    mixers_[text] = mixer;
    return mixer;
}

void AudioSystem::AddMixer(std::shared_ptr<AudioMixer> mixer) {
    if (mixer) mixers_[mixer->Name()] = std::move(mixer);
}

// Volume 0.8, scale 0.5 and a group gain of 0.5 give 0.2. A source that is gone gives silence, and
// a negative product is raised to 0.
float AudioSystem::GainOf(const Entry& entry) const {
    const AudioSource* source = entry.source.Get();
    if (!source) return 0.0f;
    float gain = source->Volume() * entry.volumeScale;
    if (const auto& group = source->Output()) gain *= group->EffectiveGain();
    return std::max(0.0f, gain);
}

AudioSystem::Voice AudioSystem::Play(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop,
                                     float volumeScale) {
    // 0 is free to mean "no voice" because numbering starts at 1. Turning away empty clips also
    // keeps Step from taking a remainder by zero when a loop wraps.
    if (AudioClip::LengthOf(clip) <= 0) return 0;
    Entry entry{nextVoice_++, &source, std::move(clip), loop, std::max(0.0f, volumeScale)};
    entry.startFrame = runtime_->TimeData().frame;
    // Worked out before Start, so the first sound already has the right level, and stored so that
    // Step sends only later changes.
    entry.gain = GainOf(entry);
    backend_->Start(entry.voice, entry.clip, loop, entry.gain);
    voices_.push_back(std::move(entry));
    return voices_.back().voice;
}

// A number that is 0 or whose voice has already ended is ignored, so callers need not check first.
void AudioSystem::Stop(Voice voice) {
    auto it = Locate(voice);
    if (it == voices_.end()) return;
    backend_->Stop(voice);
    voices_.erase(it);
}

// Voices are appended with rising numbers and erased in place, so the list stays sorted by voice.
std::vector<AudioSystem::Entry>::iterator AudioSystem::Locate(Voice voice) {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const Entry& e, Voice v) { return e.voice < v; });
    return it != voices_.end() && it->voice == voice ? it : voices_.end();
}

const AudioSystem::Entry* AudioSystem::Find(Voice voice) const {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const Entry& e, Voice v) { return e.voice < v; });
    return it != voices_.end() && it->voice == voice ? &*it : nullptr;
}

bool AudioSystem::IsPlaying(Voice voice) const { return voice != 0 && Find(voice) != nullptr; }

void AudioSystem::KeepPlaying(std::vector<Voice>& list) const {
    // The voices play in start order: for a list in that order too, each search starts where the
    // one before ended and gallops forward from there.
    auto from = voices_.begin();
    Voice previous = 0;
    const auto less = [](const Entry& e, Voice v) { return e.voice < v; };
    // The lambda holds from and previous by reference, so copies of it made inside the algorithm
    // share one search position.
    std::erase_if(list, [&](Voice voice) {
        if (voice == 0) return true;
        if (voice < previous) from = voices_.begin();
        previous = voice;
        size_t stride = 1;
        auto upto = from;
        // The stride doubles until a voice not below the wanted one is reached, then the last gap
        // is searched by halves. With voices 1 to 10 and from at 3, looking for 9 visits 4, 6 and
        // 10, then searches 6 to 9.
        while (upto != voices_.end() && upto->voice < voice) {
            from = upto;
            const auto left = static_cast<size_t>(voices_.end() - upto);
            upto += static_cast<std::ptrdiff_t>(std::min(stride, left));
            stride *= 2;
        }
        from = std::lower_bound(from, upto, voice, less);
        return from == voices_.end() || from->voice != voice;
    });
}

// 0 also comes back for a voice that has ended, so it does not tell that apart from one just
// started.
double AudioSystem::TimeOf(Voice voice) const {
    const Entry* entry = Find(voice);
    return entry ? entry->time : 0.0;
}

std::vector<AudioSystem::VoiceInfo> AudioSystem::Voices() const {
    std::vector<VoiceInfo> out;
    for (const Entry& e : voices_) out.push_back({e.voice, e.clip->Name(), e.loop, e.gain, e.time});
    return out;
}

void AudioSystem::Step(FramePhase) {
    const TimeState& time = runtime_->TimeData();
    const double delta = time.unscaledDelta;
    // Mixers move first, so the gains computed below already use this frame's transition values.
    for (auto& [name, mixer] : mixers_)
        if (mixer) mixer->Advance(delta);

    for (auto it = voices_.begin(); it != voices_.end();) {
        Entry& entry = *it;
        // A voice does not outlive its source: once the reference is empty it is stopped in this
        // step.
        bool ended = !entry.source;
        // A voice starts counting in the frame after the one it started in.
        if (!ended && entry.startFrame < time.frame) {
            entry.time += delta;
            const double length = entry.clip->Length();
            if (entry.loop) {
                // The overshoot is kept: a loop of 2 seconds at 2.1 goes on from 0.1, so the
                // timing does not slip at each round.
                entry.time = std::fmod(entry.time, length);
            } else if (entry.time >= length - 1e-9) {
                // The small tolerance absorbs rounding in the summed deltas: ten steps of 0.1 add
                // up to slightly less than 1, and a clip of 1 second would otherwise last a frame
                // longer.
                ended = true;
            }
        }
        if (ended) {
            backend_->Stop(entry.voice);
            it = voices_.erase(it);
            continue;
        }
        const float gain = GainOf(entry);
        // Compared with the gain last sent, not with last frame's, so a very slow fade still gets
        // through once its small changes add up.
        if (std::fabs(gain - entry.gain) > 1e-6f) {
            entry.gain = gain;
            backend_->SetGain(entry.voice, gain);
        }
        ++it;
    }
}

}  // namespace engine
