// Sources through the audio system on the null backend: what plays, for how long on the frame
// clock, how loud through the mixers, and clips and mixers loaded from the asset folder.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioBackendNull.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

testing::HarnessOptions Options(double step) {
    testing::HarnessOptions options;
    options.step = step;
    return options;
}

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A silent clip of the given length.
std::shared_ptr<AudioClip> ClipOf(double seconds, std::string name = "clip") {
    // The vector is zero-filled, two samples to a frame. A length of 0.0 gives a clip with no
    // samples, which one test uses on purpose.
    return std::make_shared<AudioClip>(std::move(name),
                                       std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kSampleRate) * 2));
}

// Joins a harness, an audio system on the null backend and one source. The system owns the
// backend, and backend_ is a plain view into it for checking what was started. The harness is
// declared first because the system is built on its runtime and must be gone before it.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<AudioBackendNull>();
        // The view must be taken before the move empties the local pointer.
        backend_ = backend.get();
        audio_ = std::make_unique<AudioSystem>(h_.GetRuntime(), std::move(backend));
        source_ = Object::Create("Speaker")->AddComponent<AudioSource>();
    }
    // Ends the system while the harness is still whole. The backend goes with it, so backend_ must
    // not be used from here on.
    ~AudioSourceTest() override { audio_.reset(); }

    testing::Harness h_{Options(0.1)};  // 0.1 s frames
    AudioBackendNull* backend_ = nullptr;
    std::unique_ptr<AudioSystem> audio_;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOnTheFrameClockAndALoopGoesOn) {
    source_->SetClip(ClipOf(0.5, "hit"));
    source_->Play();
    EXPECT_TRUE(source_->IsPlaying());
    ASSERT_EQ(backend_->Voices().size(), 1u);
    EXPECT_EQ(backend_->Voices()[0].clip, "hit");
    h_.StepFrames(4);
    EXPECT_TRUE(source_->IsPlaying());
    // Four frames of 0.1 s give 0.4 s, still short of the clip's 0.5 s; the next frame reaches the
    // end and removes the voice.
    EXPECT_NEAR(source_->Time(), 0.4, 1e-9);
    h_.StepFrames(1);
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_TRUE(backend_->Voices().empty());

    source_->SetLoop(true);
    source_->Play();
    // Thirty frames are 3 s, six times the clip's length, and the loop must still be the same
    // single voice.
    h_.StepFrames(30);
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_EQ(backend_->Voices().size(), 1u);
    EXPECT_TRUE(backend_->Voices()[0].loop);
    source_->Stop();
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_TRUE(backend_->Voices().empty());
}

TEST_F(AudioSourceTest, OneShotsLayerAndStopCutsThemAll) {
    const auto clip = ClipOf(1.0, "coin");
    for (int i = 0; i < 3; ++i) source_->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(source_->OneShotsPlaying(), 3u);
    // IsPlaying speaks only for the clip started by Play; one-shots are counted apart.
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_EQ(backend_->Voices().size(), 3u);
    EXPECT_FLOAT_EQ(backend_->Voices()[0].gain, 0.5f);
    source_->Stop();
    EXPECT_EQ(source_->OneShotsPlaying(), 0u);
    EXPECT_TRUE(backend_->Voices().empty());
    // No clip, or a clip of no length, plays nothing.
    source_->PlayOneShot(nullptr);
    source_->PlayOneShot(ClipOf(0.0));
    // The count covers every start so far, so staying at 3 shows that neither empty request
    // reached the backend.
    EXPECT_EQ(backend_->StartCount(), 3u);
}

// The one-shots a source keeps are pruned in one pass over the system's voices: it must keep
// exactly those still playing, for a list in start order and for any other list too.
TEST_F(AudioSourceTest, KeepPlayingKeepsExactlyTheVoicesStillPlaying) {
    AudioSource* other = Object::Create("Other")->AddComponent<AudioSource>();
    std::vector<AudioSystem::Voice> mine;
    std::vector<AudioSystem::Voice> all;
    for (int i = 0; i < 40; ++i) {
        // Lengths 0.1 s to 0.7 s, two sources taking turns irregularly.
        AudioSource& source = (i % 3 == 0) ? *other : *source_;
        // Plays through the system directly to get the voice numbers. The factor (i * 5) % 7 runs
        // 0, 5, 3, 1, 6, 4, 2, so lengths jump about: i = 1 lasts 0.6 s and i = 3 only 0.2 s.
        // Voices therefore end in another order than they started.
        const AudioSystem::Voice voice = audio_->Play(source, ClipOf(0.1 * (1 + (i * 5) % 7)), false, 1.0f);
        // Voice 0 stands for a sound that was not started.
        ASSERT_NE(voice, 0u);
        all.push_back(voice);
        if (&source == source_) mine.push_back(voice);
    }
    // After 0.3 s the shortest voices have ended and the longest still play, so each list has
    // something to drop and something to keep.
    h_.StepFrames(3);
    // The plain reference answer: it asks about each voice on its own, and works on a copy so the
    // input list stays whole for KeepPlaying.
    auto expected = [&](std::vector<AudioSystem::Voice> list) {
        std::erase_if(list, [&](AudioSystem::Voice voice) { return !audio_->IsPlaying(voice); });
        return list;
    };
    std::vector<AudioSystem::Voice> shuffled = all;
    std::reverse(shuffled.begin(), shuffled.end());
    std::swap(shuffled[3], shuffled[17]);
    // Besides breaking the start order, this list holds two numbers that match no voice, 0 and one
    // beyond the last. Both must be dropped.
    shuffled.insert(shuffled.begin() + 5, 0);
    shuffled.push_back(all.back() + 100);  // never started
    // The loop variable is a copy, so KeepPlaying can prune it in place without changing the lists
    // used below.
    for (std::vector<AudioSystem::Voice> list : {mine, all, shuffled, std::vector<AudioSystem::Voice>{}}) {
        const std::vector<AudioSystem::Voice> want = expected(list);
        ASSERT_FALSE(list.size() > 1 && want.empty()) << "some voices must still play for the test to mean anything";
        audio_->KeepPlaying(list);
        EXPECT_EQ(list, want);
    }
    // At 1.3 s in total even the 0.7 s clips are over.
    h_.StepFrames(10);
    std::vector<AudioSystem::Voice> list = all;
    audio_->KeepPlaying(list);
    EXPECT_TRUE(list.empty()) << "every voice has ended";
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItsSounds) {
    source_->SetClip(ClipOf(5.0));
    source_->Play();
    source_->PlayOneShot(ClipOf(5.0));
    source_->SetEnabled(false);
    EXPECT_TRUE(backend_->Voices().empty());
    source_->Play();
    EXPECT_TRUE(backend_->Voices().empty()) << "a disabled source plays nothing";
    // Enabling again does not bring the cut sounds back: the single voice found below comes from
    // the new Play.
    source_->SetEnabled(true);
    source_->Play();
    EXPECT_EQ(backend_->Voices().size(), 1u);
    // The voices are checked after a frame step, and source_ is not touched again because it goes
    // with its owner.
    Object::Destroy(source_->Owner());
    h_.StepFrames(1);
    EXPECT_TRUE(backend_->Voices().empty());
}

TEST_F(AudioSourceTest, GainFollowsTheVolumeAndTheMixerInTheSameFrame) {
    std::string error;
    auto mixer = AudioMixer::FromJson(Json::parse(R"({"groups": {"name": "Master", "children": [{"name": "Sfx", "volume": -6}]},
        "exposed": {"SfxVol": "Master/Sfx"}, "snapshots": {"Snapshot": {}, "Paused": {"Master": -20}}})"),
                                      "Master", &error);
    ASSERT_TRUE(mixer) << error;
    // The test never calls Advance; once the mixer is added, the system moves its transition along
    // with the frames.
    audio_->AddMixer(mixer);
    source_->SetOutput(mixer->FindMatchingGroups("Sfx").front());
    source_->SetClip(ClipOf(10.0));
    source_->SetVolume(0.5f);
    source_->Play();
    // The source's volume is a factor on top of the mixer's gain: 0.5 times about 0.501 is about
    // 0.25.
    EXPECT_NEAR(backend_->Voices()[0].gain, 0.5f * DbToGain(-6.0f), 1e-6);

    source_->SetVolume(2.0f);  // clamped
    EXPECT_FLOAT_EQ(source_->Volume(), 1.0f);
    mixer->TransitionTo("Paused", 0.2);
    h_.StepFrames(1);  // half of the transition: Master at -10 dB
    // Master at -10 dB and Sfx at -6 dB make -16 dB, with the source now at full volume. The gain
    // must be right after this one step, not a frame late.
    EXPECT_NEAR(backend_->Voices()[0].gain, DbToGain(-16.0f), 1e-5);
    mixer->SetParameter("SfxVol", AudioMixer::kSilentDb);
    // This frame also completes the 0.2 s transition, unheard, since the parameter holds Sfx at
    // silence.
    h_.StepFrames(1);
    EXPECT_EQ(backend_->Voices()[0].gain, 0.0f);
    mixer->ClearParameter("SfxVol");
    h_.StepFrames(1);
    // Master has arrived at -20 dB and Sfx is back at -6 dB, so -26 dB. The same voice has lived
    // through all these changes without a restart.
    EXPECT_NEAR(backend_->Voices()[0].gain, DbToGain(-26.0f), 1e-5);
    EXPECT_EQ(audio_->Voices().size(), 1u);
}

TEST_F(AudioSourceTest, ACopiedSourceKeepsItsSettingsButNotItsSounds) {
    source_->SetClip(ClipOf(5.0, "tune"));
    source_->SetVolume(0.25f);
    source_->SetLoop(true);
    source_->Play();
    Object* copy = Object::Instantiate(*source_->Owner());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->Volume(), 0.25f);
    EXPECT_TRUE(copied->Loop());
    EXPECT_FALSE(copied->IsPlaying());
    // Stopping the copy must not reach the original's voice, which it would if the voice number
    // had been copied along with the settings.
    copied->Stop();
    EXPECT_TRUE(source_->IsPlaying());
}

// Clips and mixers from a temporary asset folder.
class AudioAssetsTest : public AudioSourceTest {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "deepvault-audio-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and pattern
        // holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Sound/Mixers");
        fs::create_directories(root_ / "Sound/Sfx");
        Resources::SetRootOverride(root_);
    }
    void TearDown() override {
        // The override outlives a single test unless it is cleared, and later tests would then
        // look in a deleted folder. Errors in the removal go to the error code instead of being
        // thrown.
        Resources::SetRootOverride(std::nullopt);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    void Write(const std::string& path, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of the statement
        // and can be loaded right away. The folder must already exist.
        std::ofstream(root_ / path, std::ios::binary) << bytes;
    }
    fs::path root_;
};

// Lowest byte first, as WAV and OGG store numbers: 22050 is 0x5622 and becomes 22 56 00 00 in four
// bytes.
std::string LittleEndian(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

// A mono 8-bit WAV file of the given frames at 22050 Hz.
std::string MonoWav(uint32_t frames) {
    // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80 and not zero.
    const std::string data(frames, static_cast<char>(0x80));
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the data. With one byte to a frame, the byte rate
    // equals the sample rate.
    return "RIFF" + LittleEndian(36 + frames, 4) + "WAVEfmt " + LittleEndian(16, 4) + LittleEndian(1, 2) +
           LittleEndian(1, 2) + LittleEndian(22050, 4) + LittleEndian(22050, 4) + LittleEndian(1, 2) +
           LittleEndian(8, 2) + "data" + LittleEndian(frames, 4) + data;
}

// The two pages of an OGG Vorbis stream that carry what a length needs: the identification header
// with the sample rate, and a last page with the final granule position.
std::string OggPages(uint32_t rate, uint32_t frames) {
    std::string first = "OggS" + std::string(1, '\0') + std::string(1, '\x02') + std::string(8, '\0') +
                        std::string(12, '\0') + std::string(1, '\x01') + std::string(1, '\x1e');
    first += "\x01vorbis" + LittleEndian(0, 4) + std::string(1, '\x02') + LittleEndian(rate, 4) + std::string(15, '\0');
    // The flag 0x04 marks the last page, as 0x02 marks the first. The granule position has 64
    // bits, written here as the frame count and a zero upper half.
    std::string last = "OggS" + std::string(1, '\0') + std::string(1, '\x04') + LittleEndian(frames, 4) +
                       LittleEndian(0, 4) + std::string(12, '\0') + std::string(1, '\x01') + std::string(1, '\x04') +
                       "data";
    return first + last;
}

TEST_F(AudioAssetsTest, LoadsRecipesWavAndOggClipsAndLogsAMissingOne) {
    Write("Sound/Sfx/Beep.json", R"({"voices": [{"wave": "sine", "frequency": 660, "duration": 0.25}]})");
    // 11025 frames at 22050 Hz last 0.5 s.
    Write("Sound/Sfx/Step.wav", MonoWav(11025));
    Write("Sound/Sfx/Theme.ogg", OggPages(48000, 96000));
    Write("Sound/Sfx/Broken.json", R"({"voices": [{"wave": "kazoo"}]})");

    const auto beep = AudioClip::Load("Sound/Sfx/Beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->Length(), 0.25, 1e-4);
    const auto step = AudioClip::Load("Sound/Sfx/Step");
    ASSERT_TRUE(step);
    EXPECT_NEAR(step->Length(), 0.5, 1e-3);  // converted to 44100 Hz stereo
    EXPECT_FALSE(step->IsEncoded());
    // Here the path has its extension, while the other clips are found without one.
    const auto theme = AudioClip::Load("Sound/Sfx/Theme.ogg");
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->IsEncoded());
    // The final granule position over the rate: 96000 / 48000 = 2 s, known while the clip is still
    // encoded.
    EXPECT_DOUBLE_EQ(theme->Length(), 2.0);

    EXPECT_EQ(AudioClip::Load("Sound/Sfx/Nothing"), nullptr);
    EXPECT_EQ(AudioClip::LengthOf(nullptr), 0.0);
    EXPECT_TRUE(h_.LogLines().Contains("Audio clip not found: Sound/Sfx/Nothing"));
    EXPECT_EQ(AudioClip::Load("Sound/Sfx/Broken"), nullptr);
    EXPECT_TRUE(h_.LogLines().Contains("is not sine"));
    // A path that climbs out of the asset folder gives no clip.
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
}

TEST_F(AudioAssetsTest, LoadsMixersByNameAndLinksTheirOutputs) {
    Write("Sound/Mixers/Master.json", R"({"groups": {"name": "Master", "children": [{"name": "Sfx", "volume": -6}]},
        "snapshots": {"Snapshot": {}}, "startSnapshot": "Snapshot"})");
    Write("Sound/Mixers/Sfx.json", R"({"groups": {"name": "Sfx", "volume": -6}, "exposed": {"SfxVol": "Sfx"},
        "output": {"mixer": "Master", "group": "Sfx"}})");
    Write("Sound/Mixers/Loop.json", R"({"groups": {"name": "Loop"}, "output": {"mixer": "Loop", "group": "Loop"}})");

    // Only Sfx is asked for; Master, named as its output, has to be loaded and linked along the
    // way.
    const auto sfx = audio_->LoadMixer("Sfx");
    ASSERT_TRUE(sfx);
    // A second request returns the same object, so parameters set on a mixer hold for everyone who
    // loads it by name.
    EXPECT_EQ(audio_->LoadMixer("Sfx"), sfx);
    // The -6 dB of the Sfx root and the -6 dB of Master/Sfx add up to -12 dB.
    EXPECT_NEAR(sfx->Root()->EffectiveGain(), DbToGain(-12.0f), 1e-6);
    EXPECT_EQ(sfx->Output()->Path(), "Master/Sfx");

    EXPECT_EQ(audio_->LoadMixer("Bgm"), nullptr);
    EXPECT_TRUE(h_.LogLines().Contains("Audio mixer Bgm cannot be loaded"));
    const auto loop = audio_->LoadMixer("Loop");
    // A refused output does not cost the mixer: it loads with no output, and the log tells why.
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->Output(), nullptr);
    EXPECT_TRUE(h_.LogLines().Contains("Audio mixer Loop cannot send its output"));
}

}  // namespace
}  // namespace engine
