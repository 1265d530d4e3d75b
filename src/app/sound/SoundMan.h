// SoundMan: the one place the game makes sound. Effects and music are named by sound ids, the keys of
// the Sound table, whose row gives the clip and the mixer group it plays through.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/SingletonMono.h"

namespace Tables {
struct SoundData;
}

// Kept across scene loads, with two children: "Sfx", whose first audio source is the shared one-shot
// source and where tracked sounds add their own sources, and "Bgm", the music source. Effects play as
// untracked one-shots or as tracked sounds with a per-id overlap limit and an optional loop; one music
// track plays at a time, with fades. The mixers "Master", "Sfx" and "Bgm" give the snapshots and the
// two mutes, whose flags are kept in the preferences "SoundSfxVol" and "SoundBgmVol" (1 = muted).
// An id the table lacks, or a clip that cannot be loaded, is logged and plays nothing.
class SoundMan : public SingletonMono<SoundMan> {
public:
    class Sound;
    class MixerInfo;
    using SoundPtr = std::shared_ptr<Sound>;
    using GroupPtr = std::shared_ptr<engine::AudioMixerGroup>;

    static constexpr const char* SNAPSHOT_UNPAUSED = "Unpaused";
    static constexpr const char* SNAPSHOT_PAUSED = "Paused";
    static constexpr const char* SNAPSHOT_EXIT = "Exit";
    static constexpr const char* MIXER_PATH = "Sound/Mixers/";
    static constexpr const char* MIXER_MASTER = "Master";
    static constexpr const char* MIXER_BGM = "Bgm";
    static constexpr const char* MIXER_SFX = "Sfx";
    // Exposed volume parameters of the "Sfx" and "Bgm" mixers (not the preference keys).
    static constexpr const char* SOUND_SFXVOL = "SfxVol";
    static constexpr const char* SOUND_BGMVOL = "BgmVol";
    static constexpr const char* PREF_SFX_MUTE = "SoundSfxVol";
    static constexpr const char* PREF_BGM_MUTE = "SoundBgmVol";
    static constexpr float kMutedDb = -80.0f;

    SoundMan() = default;
    SoundMan(const SoundMan&) = delete;
    SoundMan& operator=(const SoundMan&) = delete;
    ~SoundMan() override;

    // --- effects ---
    // (0, false) or any overlapMax <= 0 without a loop: a one-shot, nothing returned. Otherwise a
    // tracked sound, unless as many of the id already play as the limit allows (1 for a loop with
    // overlapMax 0; a negative overlapMax with a loop never plays): then nothing plays. A non-looping
    // tracked sound ends itself after its clip's length in scaled game time.
    SoundPtr PlaySfx(std::string_view soundId, int32_t overlapMax, bool doLoop);
    // Once on the shared source: no limit, not tracked.
    void PlayOneshot(std::string_view soundId);
    // Cuts every one-shot still sounding.
    void StopOneshot();
    // Stops the first looping tracked sound of the id (in start order); nothing when none plays.
    void StopLoop(std::string_view soundId);
    // Tracked sounds of the id started and not yet stopped.
    int32_t PlayingCount(std::string_view soundId) const;

    // --- music ---
    // Starts at once at the music source's current volume; the same id while it plays goes on.
    void PlayBgm(std::string_view id);
    // Fades the playing music out (linearly over outDuration seconds of game time), then starts the
    // id at volume 0 and fades it in over inDuration. Nothing when the id is the one last started,
    // even if that music was faded to silence.
    void PlayBgmFadeInOut(std::string_view id, float outDuration, float inDuration);
    // Music volume to 1 (isIn) or 0 over duration seconds; stopAfterOut stops it at the end of a
    // fade-out, otherwise it keeps playing silently and keeps its id.
    void FadeBgm(bool isIn, float duration, bool stopAfterOut);
    // The same fade as a routine for the caller to start, moving the volume once a frame.
    engine::Routine FadeBgmCR(bool isIn, float duration, bool stopAfterOut);
    void StopBgm();
    bool IsPlayingBgm() const;
    // The id of the music last started; empty once it was stopped.
    const std::string& playingBgmId() const { return _playingBgmId; }

    // --- mixers and snapshots ---
    // "Master" to the named snapshot over adjustTime seconds; an unknown name changes nothing.
    void SetSnapShot(std::string_view snapShotName, float adjustTime);
    // "Sfx" to "Pause" (on) or "Snapshot" (off).
    void PauseSfxPlay(bool isOn, float duration);
    // "Master" to "Slow" / "Fast" (on) or "Snapshot" (off).
    void SetAudioSlow(bool isOn, float duration);
    void SetAudioFast(bool isOn, float duration);
    bool audioTransitioned() const { return _audioTransitioned; }
    // The mixer of that name, loaded on first use from MIXER_PATH + name; a mixer that fails to load
    // is logged once and stays cached without a mixer.
    MixerInfo& GetMixer(std::string_view mixerName);
    // The group a sound id plays through; null for an unknown id or a group that cannot be found.
    GroupPtr GetMixerGroup(std::string_view id);

    // --- mutes ---
    // The stored flags; setting one stores 1 or 0 and applies it at once.
    bool muteSfx() const;
    void SetMuteSfx(bool muted);
    bool muteBgm() const;
    void SetMuteBgm(bool muted);
    // Applies a mute without storing it: -80 dB on the mixer's exposed volume, or the override
    // cleared so the snapshots govern it again.
    void MuteSfx(bool isOn);
    void MuteBgm(bool isOn);

    // --- the steps the above are made of ---
    // The id's clip, cached by the row's resource name (a failed load is cached as none).
    std::shared_ptr<engine::AudioClip> LoadClip(std::string_view soundId);
    // A new source on the "Sfx" child with the id's clip and group; null without that child.
    engine::AudioSource* CreateAudioSource(std::string_view id, bool doLoop);
    void DestroyAudioSource(engine::AudioSource* source);
    void AddPlaying(const SoundPtr& sound);
    void RemovePlaying(const SoundPtr& sound);

    engine::AudioSource* SfxSource() const { return _sfx.Get(); }
    engine::AudioSource* BgmSource() const { return _bgm.Get(); }

    // Finds the "Sfx" and "Bgm" children and their sources, making what is missing, so that a
    // manager made without its template still plays.
    void OnAwake() override;
    void OnDestroy() override;

private:
    // The row of the id; an unknown id (or no Sound table yet) is logged and gives null.
    const Tables::SoundData* FindRow(std::string_view id) const;
    std::shared_ptr<engine::AudioClip> LoadClip(const Tables::SoundData& row);
    GroupPtr GetMixerGroup(const Tables::SoundData& row);
    void Mute(const char* mixerName, const char* parameter, bool isOn);
    engine::Routine StopAfter(SoundPtr sound, float seconds);

    engine::Ref<engine::Object> _sfxGo;
    engine::Ref<engine::Object> _bgmGo;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> _audioClips;
    std::map<std::string, std::unique_ptr<MixerInfo>, std::less<>> _mixers;
    std::map<std::string, int32_t, std::less<>> _playingCount;
    std::vector<SoundPtr> _sfxLoopings;  // start order
    std::vector<SoundPtr> _sfxPlaying;   // start order
    std::shared_ptr<engine::AudioClip> _bgmClip;
    engine::Ref<engine::AudioSource> _sfx;
    engine::Ref<engine::AudioSource> _bgm;
    std::string _playingBgmId;
    bool _audioTransitioned = false;
};

// One tracked sound effect: its id and its own audio source on the manager's "Sfx" child, which it
// destroys when it stops. Stopping twice is harmless.
class SoundMan::Sound : public std::enable_shared_from_this<SoundMan::Sound> {
public:
    Sound(SoundMan& manager, std::string id, bool doLoop);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Counts it as playing and starts it; a non-looping one stops itself after its clip's length.
    void Play();
    // Destroys its source and takes it out of the counts.
    void StopAndDestroy();

    const std::string& Id() const { return _id; }
    bool IsLoop() const { return _loop; }
    bool IsStopped() const { return _stopped; }
    engine::AudioSource* Source() const { return _src.Get(); }

private:
    engine::Ref<SoundMan> _manager;
    std::string _id;
    engine::Ref<engine::AudioSource> _src;
    bool _loop = false;
    bool _stopped = false;
};

// One mixer by name, with the groups found in it so far.
class SoundMan::MixerInfo {
public:
    MixerInfo(std::string name, std::shared_ptr<engine::AudioMixer> mixer);

    // Null when the mixer failed to load.
    const std::shared_ptr<engine::AudioMixer>& mixer() const { return _mixer; }
    // The one group matching the name, cached once found. No match and several matches are errors,
    // logged on every look-up, and give null; a mixer that failed to load gives null quietly (its
    // failure was logged when it was loaded).
    GroupPtr GetMixerGroup(std::string_view groupName);
    // A snapshot the mixer lacks is ignored without a log.
    void TransitionTo(std::string_view snapshotName, float duration);

private:
    std::string _name;
    std::shared_ptr<engine::AudioMixer> _mixer;
    std::map<std::string, GroupPtr, std::less<>> _groups;
};
