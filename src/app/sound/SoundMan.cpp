// The sound manager: effects, music and its fades, mixers, snapshots and the two mutes.
#include "app/sound/SoundMan.h"

#include <algorithm>

#include "data/tables/Sound.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "foundation/LogEx.h"

namespace {

// The first audio source of the child of that name, making the child and the source when missing.
engine::AudioSource* SourceOn(engine::Object& owner, const char* name, bool loopsWhenMade,
                              engine::Ref<engine::Object>& child) {
    engine::Object* object = owner.Find(name);
    if (object == nullptr) object = engine::Object::Create(name, &owner);
    child = object;
    engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
    // loopsWhenMade applies only to a source made here; one that already exists keeps its own loop
    // setting.
    if (source == nullptr) {
        source = object->AddComponent<engine::AudioSource>();
        source->SetLoop(loopsWhenMade);
    }
    return source;
}

// A tween of the music source's volume, found and killed through the source.
engine::Tween VolumeTween(engine::AudioSource* source, float endValue, float duration) {
    // The tween can outlive the source, so both callbacks hold a Ref: once the source is gone,
    // reading gives 0 and writing does nothing.
    engine::Ref<engine::AudioSource> ref(source);
    return engine::Tween::Float([ref] { return ref ? ref->Volume() : 0.0f; },
                                [ref](float volume) {
                                    if (ref) ref->SetVolume(volume);
                                },
                                endValue, duration);
}

}  // namespace

SoundMan::~SoundMan() = default;

void SoundMan::OnAwake() {
    engine::Object& owner = *Owner();
    _sfx = SourceOn(owner, MIXER_SFX, false, _sfxGo);
    // Music plays until it is replaced, stopped or faded out.
    _bgm = SourceOn(owner, MIXER_BGM, true, _bgmGo);
}

void SoundMan::OnDestroy() {
    _sfxLoopings.clear();
    _sfxPlaying.clear();
    _playingCount.clear();
}

const Tables::SoundData* SoundMan::FindRow(std::string_view id) const {
    const Tables::SoundData* row = Tables::Sound::isLoaded() ? Tables::Sound::Db().Item(id) : nullptr;
    if (row == nullptr) LogEx::E(Log::Sound, "No sound row for id '{0}': nothing plays", id);
    return row;
}

// --- effects ---

SoundMan::SoundPtr SoundMan::PlaySfx(std::string_view soundId, int32_t overlapMax, bool doLoop) {
    if (soundId.empty()) {
        LogEx::W(Log::to, "SoundID 가 없습니다.");
        return nullptr;
    }
    if (overlapMax <= 0 && !doLoop) {
        PlayOneshot(soundId);
        return nullptr;
    }
    // With a loop, overlapMax 0 becomes a limit of 1 and 3 stays 3, while -1 stays -1, so even a
    // count of 0 reaches it and the call is refused.
    const int32_t limit = overlapMax == 0 && doLoop ? 1 : overlapMax;
    if (PlayingCount(soundId) >= limit) return nullptr;
    // Checked before the sound is made, so an unknown id adds no source and is never counted.
    if (FindRow(soundId) == nullptr) return nullptr;
    // It has to live in a shared_ptr: Sound derives from enable_shared_from_this, and the playing
    // lists share ownership with the caller.
    auto sound = std::make_shared<Sound>(*this, std::string(soundId), doLoop);
    sound->Play();
    return sound;
}

void SoundMan::PlayOneshot(std::string_view soundId) {
    const Tables::SoundData* row = FindRow(soundId);
    if (row == nullptr || !_sfx) return;
    // The output belongs to the shared source, not to the clip, so it is set again for each
    // one-shot according to its row.
    _sfx->SetOutput(GetMixerGroup(*row));
    if (auto clip = LoadClip(*row)) _sfx->PlayOneShot(std::move(clip));
}

void SoundMan::StopOneshot() {
    if (_sfx) _sfx->Stop();
}

void SoundMan::StopLoop(std::string_view soundId) {
    auto found = std::find_if(_sfxLoopings.begin(), _sfxLoopings.end(),
                              [&](const SoundPtr& sound) { return sound->Id() == soundId; });
    if (found == _sfxLoopings.end()) return;
    SoundPtr sound = *found;  // the set lets go of it while it stops
    sound->StopAndDestroy();
}

int32_t SoundMan::PlayingCount(std::string_view soundId) const {
    auto found = _playingCount.find(soundId);
    return found == _playingCount.end() ? 0 : found->second;
}

// The routine takes its own SoundPtr, which keeps the sound alive through the wait even if it was
// stopped early and dropped from the lists. The second stop then does nothing.
engine::Routine SoundMan::StopAfter(SoundPtr sound, float seconds) {
    co_await engine::wait::Seconds(seconds);
    sound->StopAndDestroy();
}

// --- the steps ---

std::shared_ptr<engine::AudioClip> SoundMan::LoadClip(std::string_view soundId) {
    const Tables::SoundData* row = FindRow(soundId);
    return row ? LoadClip(*row) : nullptr;
}

std::shared_ptr<engine::AudioClip> SoundMan::LoadClip(const Tables::SoundData& row) {
    // The key is the resource name, not the sound id, so ids whose rows name the same resource
    // share one clip.
    if (auto cached = _audioClips.find(row.resource); cached != _audioClips.end()) return cached->second;
    // AudioClip::Load logs a clip it cannot find or read; the none is kept so it is tried once.
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(row.GetResouceLoadPath());
    _audioClips.emplace(row.resource, clip);
    return clip;
}

engine::AudioSource* SoundMan::CreateAudioSource(std::string_view id, bool doLoop) {
    if (!_sfxGo) return nullptr;
    const Tables::SoundData* row = FindRow(id);
    auto* source = _sfxGo->AddComponent<engine::AudioSource>();
    // An unknown id still gets a source, only without clip or output.
    if (row != nullptr) {
        source->SetClip(LoadClip(*row));
        source->SetOutput(GetMixerGroup(*row));
    }
    source->SetLoop(doLoop);
    return source;
}

void SoundMan::DestroyAudioSource(engine::AudioSource* source) {
    if (source == nullptr) return;
    source->Stop();
    engine::Component::Destroy(source);
}

// The count and the lists must change together, here and in RemovePlaying: the overlap limit reads
// only the count, StopLoop only the looping list. A looping sound is in both lists.
void SoundMan::AddPlaying(const SoundPtr& sound) {
    ++_playingCount[sound->Id()];
    _sfxPlaying.push_back(sound);
    if (sound->IsLoop()) _sfxLoopings.push_back(sound);
}

// The caller must pass a pointer of its own, not a reference to an element of these vectors:
// erasing shifts the elements, which would change the value while it is still being compared.
void SoundMan::RemovePlaying(const SoundPtr& sound) {
    if (auto count = _playingCount.find(sound->Id()); count != _playingCount.end()) {
        // Going from 2 to 1 keeps the entry, and going from 1 to 0 removes it, so the map holds
        // only ids that are playing now.
        if (--count->second <= 0) _playingCount.erase(count);
    }
    std::erase(_sfxPlaying, sound);
    std::erase(_sfxLoopings, sound);
}

// --- music ---

void SoundMan::PlayBgm(std::string_view id) {
    const Tables::SoundData* row = FindRow(id);
    if (row == nullptr || !_bgm) return;
    if (_bgm->IsPlaying()) {
        // The same id is left alone only while the source is playing; once that music has ended,
        // asking for it again starts it over.
        if (_playingBgmId == id) return;
        _bgm->Stop();
    }
    _bgmClip = LoadClip(*row);
    _bgm->SetClip(_bgmClip);
    _bgm->SetOutput(GetMixerGroup(*row));
    _bgm->Play();
    _playingBgmId = std::string(id);
}

void SoundMan::PlayBgmFadeInOut(std::string_view id, float outDuration, float inDuration) {
    // Returns before the Kill below, so a fade already running on this music is left to go on.
    if (_playingBgmId == id) return;
    // An unknown id would fade the playing music out and back in for nothing.
    if (FindRow(id) == nullptr || !_bgm) return;
    engine::AudioSource* music = _bgm.Get();
    // Both tweened fades have the source as their target, so this finds one still running and
    // keeps two tweens from moving the same volume.
    engine::Tweens::Kill(music);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.SetTarget(music);
    // With outDuration 1 and inDuration 2, the music changes after 1 second and is at full volume
    // after 3. When nothing plays there is no fade-out: the change comes first and full volume
    // after 2.
    if (IsPlayingBgm()) sequence.Append(VolumeTween(music, 0.0f, outDuration).SetEase(engine::Ease::Linear));
    engine::Ref<SoundMan> self(this);
    // The callback runs later, so it owns a copy of the id, whose view may no longer be valid by
    // then, and checks that the manager still exists.
    sequence.AppendCallback([self, id = std::string(id)] {
        if (!self) return;
        self->PlayBgm(id);
        // PlayBgm leaves the volume as it is, and without a fade-out that may be above 0, so it is
        // zeroed here for the fade-in.
        if (self->_bgm) self->_bgm->SetVolume(0.0f);
    });
    sequence.Append(VolumeTween(music, 1.0f, inDuration).SetEase(engine::Ease::Linear));
}

void SoundMan::FadeBgm(bool isIn, float duration, bool stopAfterOut) {
    if (!_bgm) return;
    engine::AudioSource* music = _bgm.Get();
    engine::Tweens::Kill(music);
    engine::Ref<SoundMan> self(this);
    // SetTarget is what lets a later fade find and kill this tween. The manager is held by Ref
    // because it may be gone when the tween completes.
    VolumeTween(music, isIn ? 1.0f : 0.0f, duration).SetTarget(music).OnComplete([self, isIn, stopAfterOut] {
        if (self && !isIn && stopAfterOut) self->StopBgm();
    });
}

engine::Routine SoundMan::FadeBgmCR(bool isIn, float duration, bool stopAfterOut) {
    if (!_bgm) co_return;
    engine::Ref<engine::AudioSource> music = _bgm;
    const float start = music->Volume();
    const float end = isIn ? 1.0f : 0.0f;
    float elapsed = 0.0f;
    // The body runs only for a duration above 0, so the division below is never by zero.
    while (elapsed < duration) {
        elapsed += engine::Time::Delta();
        // Checked again on each pass, as the source may have been destroyed while the routine
        // waited for the frame.
        if (!music) co_return;
        // Capped at 1 so that a long last frame lands exactly on the end volume. Fading out from
        // 0.8 over 1 second with frames of 0.25 gives 0.6, 0.4, 0.2 and 0.
        const float t = std::min(1.0f, elapsed / duration);
        music->SetVolume(start + (end - start) * t);
        co_await engine::wait::NextFrame{};
    }
    if (!isIn && stopAfterOut && music) {
        music->Stop();
        _playingBgmId.clear();
    }
}

void SoundMan::StopBgm() {
    if (_bgm) _bgm->Stop();
    // Clearing the id also lets PlayBgmFadeInOut start the same music again, which it refuses
    // while the id is kept.
    _playingBgmId.clear();
}

bool SoundMan::IsPlayingBgm() const {
    return _bgm && _bgm->IsPlaying();
}

// --- mixers and snapshots ---

SoundMan::MixerInfo& SoundMan::GetMixer(std::string_view mixerName) {
    if (auto found = _mixers.find(mixerName); found != _mixers.end()) return *found->second;
    const std::string name(mixerName);
    std::shared_ptr<engine::AudioMixer> mixer;
    if (engine::AudioSystem* audio = engine::AudioSystem::Current()) mixer = audio->LoadMixer(name);
    if (!mixer) LogEx::E(Log::Sound, "Cannot found such a mixer! - Mixer:'{0}'", MIXER_PATH + name);
    // An entry is made even without a mixer, so callers always get a valid reference and only need
    // to test mixer() before using it directly.
    auto info = std::make_unique<MixerInfo>(name, std::move(mixer));
    return *_mixers.emplace(name, std::move(info)).first->second;
}

SoundMan::GroupPtr SoundMan::GetMixerGroup(std::string_view id) {
    const Tables::SoundData* row = FindRow(id);
    return row ? GetMixerGroup(*row) : nullptr;
}

SoundMan::GroupPtr SoundMan::GetMixerGroup(const Tables::SoundData& row) {
    return GetMixer(row.mixer).GetMixerGroup(row.mixerGroup);
}

void SoundMan::SetSnapShot(std::string_view snapShotName, float adjustTime) {
    GetMixer(MIXER_MASTER).TransitionTo(snapShotName, adjustTime);
}

void SoundMan::PauseSfxPlay(bool isOn, float duration) {
    GetMixer(MIXER_SFX).TransitionTo(isOn ? "Pause" : "Snapshot", duration);
}

void SoundMan::SetAudioSlow(bool isOn, float duration) {
    GetMixer(MIXER_MASTER).TransitionTo(isOn ? "Slow" : "Snapshot", duration);
    // Slow and fast share one mixer and one flag, so the last call wins: switching either off
    // returns to "Snapshot" and clears the flag, whichever was on.
    _audioTransitioned = isOn;
}

void SoundMan::SetAudioFast(bool isOn, float duration) {
    GetMixer(MIXER_MASTER).TransitionTo(isOn ? "Fast" : "Snapshot", duration);
    _audioTransitioned = isOn;
}

// --- mutes ---

bool SoundMan::muteSfx() const {
    // A preference never stored reads as 0, so sound is on by default.
    return engine::Preferences::Default().GetInt(PREF_SFX_MUTE, 0) != 0;
}

void SoundMan::SetMuteSfx(bool muted) {
    engine::Preferences::Default().SetInt(PREF_SFX_MUTE, muted ? 1 : 0);
    MuteSfx(muted);
}

bool SoundMan::muteBgm() const {
    return engine::Preferences::Default().GetInt(PREF_BGM_MUTE, 0) != 0;
}

void SoundMan::SetMuteBgm(bool muted) {
    engine::Preferences::Default().SetInt(PREF_BGM_MUTE, muted ? 1 : 0);
    MuteBgm(muted);
}

void SoundMan::MuteSfx(bool isOn) {
    Mute(MIXER_SFX, SOUND_SFXVOL, isOn);
}

void SoundMan::MuteBgm(bool isOn) {
    Mute(MIXER_BGM, SOUND_BGMVOL, isOn);
}

void SoundMan::Mute(const char* mixerName, const char* parameter, bool isOn) {
    const std::shared_ptr<engine::AudioMixer>& mixer = GetMixer(mixerName).mixer();
    // Quiet here, because GetMixer already logged the failed load.
    if (!mixer) return;
    const bool known = isOn ? mixer->SetParameter(parameter, kMutedDb) : mixer->ClearParameter(parameter);
    if (!known) LogEx::E(Log::Sound, "The mixer '{0}' exposes no parameter '{1}'", mixerName, parameter);
}
