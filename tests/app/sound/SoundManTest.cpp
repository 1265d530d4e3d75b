// The sound manager on the null audio backend: overlap limits and loops, ids and clips at fault,
// mixer routing, music fades, snapshots and the two mutes.
#include "app/sound/SoundMan.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "app/sound/SoundTestWorld.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"

namespace {

using soundtest::SoundWorld;

// Calls the sound manager directly and reads the outcome from the backend's voices, the manager's
// counts and ids, and the logged errors. Time moves only when a test steps frames of 0.1 s, so
// clip lengths and fades can be checked at chosen moments. Sounds, music and fades started in one
// test step carry over to the next, and several checks build on that. The last test stands apart:
// it loads the mixers without the fixture's temporary asset folder.
class SoundManTest : public SoundWorld {};

TEST_F(SoundManTest, OverlapLimitsByCase) {
    struct Case {
        const char* name;
        int32_t overlapMax;
        bool loop;
        int calls;
        // True means the call returned a sound that holds one of the id's places. A one-shot also
        // returns null although it is heard, so null alone doesn't mean silence.
        std::vector<bool> tracked;  // whether each call gave a sound
        size_t oneShots;            // sounding on the shared source afterwards
        size_t voices;
    };
    // A limit above 0 caps the tracked sounds of an id. With 0 a loop is treated as if the limit
    // were 1, while a plain effect has no cap. Below 0 a loop gets no place at all, but a plain
    // effect still plays as a one-shot.
    const Case cases[] = {
        {"plain effects are untracked one-shots", 0, false, 3, {false, false, false}, 3, 3},
        {"a limit of two drops the third", 2, false, 3, {true, true, false}, 0, 2},
        {"a loop without a limit plays once", 0, true, 2, {true, false}, 0, 1},
        {"a loop with limit one plays once", 1, true, 2, {true, false}, 0, 1},
        {"a negative limit with a loop never plays", -1, true, 1, {false}, 0, 0},
        {"a negative limit without a loop is a one-shot", -3, false, 1, {false}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.calls; ++i)
            EXPECT_EQ(Man().PlaySfx("20160", c.overlapMax, c.loop) != nullptr, c.tracked[i]) << "call " << i;
        EXPECT_EQ(Man().SfxSource()->OneShotsPlaying(), c.oneShots);
        EXPECT_EQ(Voices().size(), c.voices);
        for (const auto& voice : Voices())
            EXPECT_EQ(voice.loop, c.loop);
        // Clean slate for the next case.
        Man().StopOneshot();
        Man().StopLoop("20160");
        // Neither stop call touches tracked sounds that don't loop, so the second case has to run
        // out. One second is twice the 0.5 s clip.
        harness.StepFrames(10);
        EXPECT_TRUE(Voices().empty());
        EXPECT_EQ(Man().PlayingCount("20160"), 0);
    }
}

TEST_F(SoundManTest, ATrackedSoundGivesItsPlaceBackAfterItsClipLengthOfGameTime) {
    // The scale slows game time only: each 0.1 s frame counts as 0.05 s towards the clip length.
    engine::Time::SetScale(0.5f);  // 0.5 s of clip takes 1 s of frames
    ASSERT_NE(Man().PlaySfx("20160", 2, false), nullptr);
    ASSERT_NE(Man().PlaySfx("20160", 2, false), nullptr);
    EXPECT_EQ(Man().PlaySfx("20160", 2, false), nullptr);
    harness.StepFrames(6);  // 0.6 s of frames, 0.3 s of game time
    EXPECT_EQ(Man().PlaySfx("20160", 2, false), nullptr);
    EXPECT_EQ(Man().PlayingCount("20160"), 2);
    // Eleven frames make 0.55 s of game time, just past the 0.5 s clip, so both places are free.
    harness.StepFrames(5);
    EXPECT_EQ(Man().PlayingCount("20160"), 0);
    const SoundMan::SoundPtr again = Man().PlaySfx("20160", 2, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Man().PlayingCount("20160"), 1);
    // The tracked source sits on the "Sfx" child and goes with its sound.
    ASSERT_NE(again->Source(), nullptr);
    EXPECT_EQ(again->Source()->Owner()->Name(), "Sfx");
    // The test keeps its pointer to the sound, so it can still ask after the source is gone.
    again->StopAndDestroy();
    EXPECT_EQ(again->Source(), nullptr);
}

TEST_F(SoundManTest, StopLoopStopsTheFirstLoopOfItsIdOnly) {
    // A limit of two is needed for two loops of one id. With 0 or 1 the second call would return
    // null.
    const SoundMan::SoundPtr first = Man().PlaySfx("20120", 2, true);
    const SoundMan::SoundPtr second = Man().PlaySfx("20120", 2, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    Man().StopLoop("20160");  // another id
    Man().StopLoop("");
    EXPECT_EQ(Man().PlayingCount("20120"), 2);
    EXPECT_EQ(Voices().size(), 2u);

    Man().StopLoop("20120");
    EXPECT_TRUE(first->IsStopped());
    EXPECT_FALSE(second->IsStopped());
    EXPECT_EQ(Voices().size(), 1u);
    // Three seconds is three times the 1 s clip, so a voice that did not loop would have ended.
    harness.StepFrames(30);  // loops go on
    EXPECT_EQ(Voices().size(), 1u);

    // A place given back may be taken again, and stopping a stopped sound frees no other place.
    ASSERT_NE(Man().PlaySfx("20120", 2, true), nullptr);
    EXPECT_EQ(Man().PlaySfx("20120", 2, true), nullptr);
    // This sound gave its place back in StopLoop, and the new loop now holds it. Giving it back
    // twice would drop the count to 1 and let a third loop start.
    first->StopAndDestroy();
    EXPECT_EQ(Man().PlayingCount("20120"), 2);
    EXPECT_EQ(Man().PlaySfx("20120", 2, true), nullptr);
}

TEST_F(SoundManTest, EmptyAndUnknownIdsPlayNothingAndSayWhy) {
    EXPECT_EQ(Man().PlaySfx("", 0, false), nullptr);
    EXPECT_EQ(Man().PlaySfx("", 1, true), nullptr);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "SoundID 가 없습니다."), 2u);

    EXPECT_EQ(Man().PlaySfx("404", 0, false), nullptr);
    EXPECT_EQ(Man().PlaySfx("404", 2, false), nullptr);
    EXPECT_EQ(Man().PlaySfx("404", 0, true), nullptr);
    Man().PlayOneshot("404");
    Man().PlayBgm("404");
    Man().PlayBgmFadeInOut("404", 1, 1);
    // The fade runs over frames, so it gets a few before the errors are counted.
    harness.StepFrames(3);
    // One error for each of the six calls. A failed lookup is reported every time, takes no place
    // and leaves no music id behind.
    EXPECT_EQ(Errors("[Sound] No sound row for id '404': nothing plays"), 6u);
    EXPECT_TRUE(Voices().empty());
    EXPECT_EQ(Man().PlayingCount("404"), 0);
    EXPECT_EQ(Man().playingBgmId(), "");
}

TEST_F(SoundManTest, AClipThatCannotLoadPlaysNothingAndFreesItsPlaceAtOnce) {
    // The row exists, so the call returns a sound and takes the only place, although there is no
    // clip to play.
    const SoundMan::SoundPtr sound = Man().PlaySfx("90000", 1, false);
    ASSERT_NE(sound, nullptr);
    Man().PlayOneshot("90000");
    EXPECT_TRUE(Voices().empty());
    EXPECT_EQ(Errors("Audio clip not found: Sound/Sfx/gone"), 1u);  // tried once, then cached as none
    // Without a clip there is no length to wait for, so the first frame gives the place back.
    harness.StepFrames(1);
    EXPECT_TRUE(sound->IsStopped());
    EXPECT_EQ(Man().PlayingCount("90000"), 0);
    // A loop of it holds its place until stopped, like any loop.
    ASSERT_NE(Man().PlaySfx("90000", 0, true), nullptr);
    Man().StopLoop("90000");
    EXPECT_EQ(Man().PlayingCount("90000"), 0);
}

TEST_F(SoundManTest, WithoutTheSoundTableNothingPlaysAndNothingThrows) {
    // The table goes away after the fixture loaded it, so each of the three calls below must cope
    // with a lookup that finds no table.
    Tables::TableMan::UnloadAll();
    EXPECT_EQ(Man().PlaySfx("20160", 1, false), nullptr);
    Man().PlayOneshot("20160");
    Man().PlayBgm("1010");
    EXPECT_TRUE(Voices().empty());
    // The count matches part of a line, so this shorter text covers all three ids.
    EXPECT_EQ(Errors("No sound row for id"), 3u);
}

TEST_F(SoundManTest, SoundsPlayThroughTheirRowsGroup) {
    struct Case {
        const char* id;
        const char* group;  // the path of the group it plays through, or null for none
        const char* error;  // logged on every play, or null
    };
    // The group is looked up by name anywhere in the mixer's tree. "Alert" sits under both UI and
    // Battle, so the name is ambiguous and no group is chosen.
    const Case cases[] = {
        {"20160", "Sfx/Battle", nullptr},
        {"10000", "Sfx/UI", nullptr},
        {"90010", nullptr, "[Sound] Wrong MixerGroup Name! - Mixer:'Sfx', MixerName:'Nope'"},
        {"90020", nullptr,
         "[Sound] Same MixerGroup Names're existed more than one! - Mixer:'Sfx', MixerName:'Alert'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (int i = 0; i < 2; ++i) {
            const SoundMan::SoundPtr sound = Man().PlaySfx(c.id, 2, false);
            ASSERT_NE(sound, nullptr);
            const auto& group = sound->Source()->Output();
            if (c.group) {
                ASSERT_NE(group, nullptr);
                EXPECT_EQ(group->Path(), c.group);
            } else {
                EXPECT_EQ(group, nullptr);
                EXPECT_NE(sound->Source()->Clip(), nullptr);  // it still plays, unrouted
            }
        }
        if (c.error) {
            // Two plays give two errors: a failed group lookup is not remembered, unlike the
            // missing mixer further down.
            EXPECT_EQ(Errors(c.error), 2u);
        }
    }
    // The Battle group is at -6 dB: the voice plays at about half gain.
    harness.StepFrames(1);
    // The two plays from the first case still sound after one frame, so a limit of 2 would return
    // null here. The limit of 3 leaves room for one more.
    const SoundMan::SoundPtr battle = Man().PlaySfx("20160", 3, false);
    harness.StepFrames(1);
    // A level of -6 dB is a gain of 10^(-6/20), about 0.501. The check takes the last voice, the
    // one just started.
    EXPECT_NEAR(backend->Voices().back().gain, 0.501f, 0.01f);
    battle->StopAndDestroy();

    // A missing mixer is reported once; its sounds play unrouted.
    EXPECT_EQ(Man().PlaySfx("90030", 2, false)->Source()->Output(), nullptr);
    EXPECT_EQ(Man().PlaySfx("90030", 2, false)->Source()->Output(), nullptr);
    EXPECT_EQ(Errors("[Sound] Cannot found such a mixer! - Mixer:'Sound/Mixers/Nowhere'"), 1u);
}

TEST_F(SoundManTest, RowsSharingAResourceShareTheClipLoadedFirst) {
    Man().PlayOneshot("20160");
    Man().PlayOneshot("20170");
    ASSERT_EQ(Voices().size(), 2u);
    // The rows name the same resource, "hit", under different paths. The clip is cached by
    // resource alone, so the second row gets the 0.5 s clip of the first and not its own 2 s one.
    EXPECT_EQ(Voices()[0].clip, "Sound/Sfx/hit");
    EXPECT_EQ(Voices()[1].clip, "Sound/Sfx/hit");
    EXPECT_EQ(Man().LoadClip("20170"), Man().LoadClip("20160"));
}

TEST_F(SoundManTest, PlayBgmKeepsTheSameTrackAndReplacesAnother) {
    Man().PlayBgm("1010");
    ASSERT_EQ(Voices().size(), 1u);
    const auto voice = Voices()[0].voice;
    EXPECT_TRUE(Voices()[0].loop);
    harness.StepFrames(5);
    Man().PlayBgm("1010");
    ASSERT_EQ(Voices().size(), 1u);
    // The same voice handle shows that the track went on. A restart would also leave one voice, so
    // the count alone would not tell.
    EXPECT_EQ(Voices()[0].voice, voice);
    Man().PlayBgm("1000");
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clip, "Sound/Bgm/lobby");
    EXPECT_EQ(Man().playingBgmId(), "1000");
    Man().StopBgm();
    EXPECT_FALSE(Man().IsPlayingBgm());
    EXPECT_EQ(Man().playingBgmId(), "");
}

TEST_F(SoundManTest, MusicFadesOutAndInAndTheRememberedIdIsNotRestarted) {
    // The volume belongs to the one music source that the tracks share, so a fade's end level is
    // what the next call starts from.
    engine::AudioSource& music = *Man().BgmSource();
    // No music yet: no fade-out; the track starts at 0 and reaches 1 after 1 s.
    Man().PlayBgmFadeInOut("1000", 1, 1);
    harness.StepFrames(1);
    EXPECT_EQ(Man().playingBgmId(), "1000");
    EXPECT_TRUE(Man().IsPlayingBgm());
    EXPECT_LT(music.Volume(), 0.15f);
    harness.StepFrames(5);
    // A frame moves a 1 s fade by 0.1, so the tolerance of 0.11 allows for one frame more or less.
    EXPECT_NEAR(music.Volume(), 0.5f, 0.11f);
    harness.StepFrames(6);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);

    // Another track: the old one fades out first.
    Man().PlayBgmFadeInOut("1010", 1, 1);
    harness.StepFrames(6);
    // The id changes only when the new track starts, so halfway through the fade-out it still
    // names the old one.
    EXPECT_EQ(Man().playingBgmId(), "1000");
    EXPECT_NEAR(music.Volume(), 0.5f, 0.11f);
    harness.StepFrames(6);
    EXPECT_EQ(Man().playingBgmId(), "1010");
    EXPECT_EQ(Voices()[0].clip, "Sound/Bgm/battle");
    harness.StepFrames(12);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);

    // Faded to silence but not stopped: the remembered id is not started again.
    Man().FadeBgm(false, 0.5f, false);
    harness.StepFrames(6);
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
    EXPECT_TRUE(Man().IsPlayingBgm());
    Man().PlayBgmFadeInOut("1010", 1, 1);
    // Longer than the 1 s fade-in, so a restart would have brought the volume back up by now.
    harness.StepFrames(15);
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);

    // Stopped after the fade-out: the id is forgotten, so the same track starts again.
    Man().FadeBgm(true, 0.2f, false);
    harness.StepFrames(3);
    Man().FadeBgm(false, 0.5f, true);
    harness.StepFrames(6);
    EXPECT_FALSE(Man().IsPlayingBgm());
    EXPECT_EQ(Man().playingBgmId(), "");
    Man().PlayBgmFadeInOut("1010", 1, 1);
    harness.StepFrames(12);
    EXPECT_TRUE(Man().IsPlayingBgm());
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
}

TEST_F(SoundManTest, TheFadeRoutineMovesTheVolumeEachFrame) {
    Man().PlayBgm("1010");
    // This frame supplies the 0.1 s that the routine's first step counts.
    harness.StepFrames(1);
    engine::AudioSource& music = *Man().BgmSource();
    // Its first step runs at once and counts the frame it was started in (0.1 s of 0.4 s).
    Man().StartRoutine(Man().FadeBgmCR(false, 0.4f, true));
    EXPECT_NEAR(music.Volume(), 0.75f, 0.01f);
    harness.StepFrames(1);
    EXPECT_NEAR(music.Volume(), 0.5f, 0.01f);
    EXPECT_TRUE(Man().IsPlayingBgm());
    // The fade needs two more frames from 0.5. The others leave time for the stop, which also
    // clears the id.
    harness.StepFrames(4);
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
    EXPECT_FALSE(Man().IsPlayingBgm());
    EXPECT_EQ(Man().playingBgmId(), "");
}

TEST_F(SoundManTest, MutesWriteTheirPreferenceAndSilenceTheirMixer) {
    struct Case {
        const char* key;
        const char* mixer;
        const char* parameter;
        const char* id;
        // The setter stores the flag and applies it, the getter reads the state, and the last one
        // only applies it to the mixer.
        void (SoundMan::*set)(bool);
        bool (SoundMan::*get)() const;
        void (SoundMan::*apply)(bool);
    };
    const Case cases[] = {
        {"SoundSfxVol", "Sfx", "SfxVol", "20120", &SoundMan::SetMuteSfx, &SoundMan::muteSfx,
         &SoundMan::MuteSfx},
        {"SoundBgmVol", "Bgm", "BgmVol", "1010", &SoundMan::SetMuteBgm, &SoundMan::muteBgm,
         &SoundMan::MuteBgm},
    };
    engine::Preferences& prefs = engine::Preferences::Default();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SoundMan& man = Man();
        if (std::string_view(c.mixer) == "Bgm") {
            man.PlayBgm(c.id);
        } else {
            // A loop keeps sounding however many frames the case steps, so silence can come only
            // from the mute.
            man.PlaySfx(c.id, 1, true);
        }
        harness.StepFrames(1);
        // The loop of the first case is never stopped, so the music case has two voices. The last
        // one is the voice that the current case started.
        const auto heard = [&] { return backend->Voices().back().gain; };
        EXPECT_GT(heard(), 0.5f);
        const auto& mixer = man.GetMixer(c.mixer).mixer();
        ASSERT_NE(mixer, nullptr);
        EXPECT_FALSE((man.*c.get)());

        (man.*c.set)(true);
        EXPECT_EQ(prefs.GetInt(c.key, -1), 1);
        EXPECT_TRUE((man.*c.get)());
        EXPECT_EQ(mixer->GetParameter(c.parameter), std::optional<float>(-80.0f));
        harness.StepFrames(1);
        // Plain conversion of -80 dB would give 0.0001, so the exact 0 shows that this level
        // counts as full silence.
        EXPECT_EQ(heard(), 0.0f);

        (man.*c.set)(false);
        EXPECT_EQ(prefs.GetInt(c.key, -1), 0);
        EXPECT_FALSE((man.*c.get)());
        // Unmuting takes the parameter off instead of writing 0 dB, which leaves the group at the
        // mixer's own level.
        EXPECT_FALSE(mixer->IsParameterSet(c.parameter));
        harness.StepFrames(1);
        EXPECT_GT(heard(), 0.5f);

        // Applying alone leaves the stored flag as it is.
        (man.*c.apply)(true);
        EXPECT_TRUE(mixer->IsParameterSet(c.parameter));
        EXPECT_EQ(prefs.GetInt(c.key, -1), 0);
        (man.*c.apply)(false);
    }
}

TEST_F(SoundManTest, SnapshotsSwitchTheirMixerAndUnknownOnesAreIgnored) {
    SoundMan& man = Man();
    const auto& master = man.GetMixer("Master").mixer();
    const auto& sfx = man.GetMixer("Sfx").mixer();
    ASSERT_NE(master, nullptr);
    ASSERT_NE(sfx, nullptr);
    struct Case {
        const char* name;
        std::function<void()> act;
        const std::shared_ptr<engine::AudioMixer>* mixer;
        const char* snapshot;
        bool transitioned;
    };
    // The rows run in order on the same manager. The unknown name is judged by the "Paused" left
    // from the row before it, and both off rows must return to "Snapshot" and clear the
    // transitioned flag.
    const Case cases[] = {
        {"paused", [&] { man.SetSnapShot(SoundMan::SNAPSHOT_PAUSED, 0); }, &master, "Paused", false},
        {"unknown", [&] { man.SetSnapShot("NoSuch", 0); }, &master, "Paused", false},
        {"exit", [&] { man.SetSnapShot(SoundMan::SNAPSHOT_EXIT, 0); }, &master, "Exit", false},
        {"slow on", [&] { man.SetAudioSlow(true, 0); }, &master, "Slow", true},
        {"slow off", [&] { man.SetAudioSlow(false, 0); }, &master, "Snapshot", false},
        {"fast on", [&] { man.SetAudioFast(true, 0); }, &master, "Fast", true},
        {"fast off", [&] { man.SetAudioFast(false, 0); }, &master, "Snapshot", false},
        {"sfx pause", [&] { man.PauseSfxPlay(true, 0); }, &sfx, "Pause", false},
        {"sfx on", [&] { man.PauseSfxPlay(false, 0); }, &sfx, "Snapshot", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ((*c.mixer)->CurrentSnapshot(), c.snapshot);
        EXPECT_EQ(man.audioTransitioned(), c.transitioned);
    }
    EXPECT_EQ(Errors(""), 0u);
}

TEST_F(SoundManTest, AManagerMadeWithoutItsChildrenMakesThemAndPlays) {
    SoundMan& man = Man();
    EXPECT_EQ(man.Owner()->Name(), "SoundMan");
    ASSERT_NE(man.SfxSource(), nullptr);
    ASSERT_NE(man.BgmSource(), nullptr);
    EXPECT_EQ(man.SfxSource()->Owner()->Parent(), man.Owner());
    EXPECT_EQ(man.BgmSource()->Owner()->Name(), "Bgm");
    // The source itself loops, which keeps music going although PlayBgm takes no loop argument.
    EXPECT_TRUE(man.BgmSource()->Loop());
    man.PlayOneshot("10000");
    EXPECT_EQ(Voices().size(), 1u);
    EXPECT_EQ(SoundMan::In(), &man);
}

TEST(SoundManMixers, TheShippedMixersHoldWhatTheManagerUses) {
    // A bare harness sets no root override, so Resources reads the regular assets and not the
    // fixture's small mixers.
    engine::testing::Harness harness;
    struct Case {
        const char* mixer;
        const char* parameter;  // or null
        std::vector<const char*> snapshots;
    };
    // These are names the manager asks for at run time. A mixer that lost one would still load,
    // and the mute or snapshot would then have nothing to act on.
    const Case cases[] = {
        {"Master", nullptr, {"Paused", "Unpaused", "Exit", "Slow", "Fast", "Snapshot"}},
        {"Sfx", "SfxVol", {"Pause", "Snapshot"}},
        {"Bgm", "BgmVol", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mixer);
        auto json = engine::Resources::LoadJson(std::string("Sound/Mixers/") + c.mixer);
        // The result is dereferenced below, so a failed load must end the test here with its error
        // text.
        ASSERT_TRUE(json) << json.Error();
        std::string error;
        auto mixer = engine::AudioMixer::FromJson(*json, c.mixer, &error);
        ASSERT_NE(mixer, nullptr) << error;
        if (c.parameter) {
            EXPECT_TRUE(mixer->SetParameter(c.parameter, -80.0f));
        }
        for (const char* snapshot : c.snapshots)
            EXPECT_TRUE(mixer->HasSnapshot(snapshot)) << snapshot;
    }
}

}  // namespace
