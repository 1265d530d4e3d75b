// The application manager over a booted game: the play-time tick against the time scale and
// pauses, saving on quit only once the save is open, the PVP match left by quitting, and a table
// that does not load stopping the start.
#include "app/AppMan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "app/boot/BootWorld.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/tables/TableMan.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"

namespace {

using boottest::BootWorld;

// Drives whole game runs through a test harness and judges them by their traces: the play-time
// total, the save file's bytes, the log and the quit flag. Where a test needs a save, PrepareSave
// comes before Start, and stepping the harness then moves the game on. Bytes reads a file raw, so
// two calls show whether it changed in between; a file that cannot be opened reads as empty.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AppManTest : public BootWorld {
protected:
    // Puts agreed terms and a cleared tutorial stage into the save before Start, then steps until
    // the lobby is the current scene.
    void BootToLobby() {
        PrepareSave([](LocalData& data) {
            AgreeTerms(data);
            data.stages()->StageClear(TutorialStage(), 0);
        });
        Start();
        ASSERT_TRUE(StepUntilScene(GameScene::Lobby));
    }
    // The live total in memory, while SaveFile is the copy on disk; one can move without the
    // other.
    static uint64_t PlayTime() { return UserDataMan::data().playInfo()->GetTotalPlayTime(); }
    std::filesystem::path SaveFile() const { return harness.DataDir() / "UserData"; }
};

TEST_F(AppManTest, PlayTimeCountsGameSecondsAndStandsStillAtScaleZero) {
    BootToLobby();
    struct Case {
        float scale;
        double realSeconds;
        uint64_t gained;
    };
    // The expected gain is scale times real seconds: 2 x 3 = 6, 0 x 3 = 0 and 1 x 3 = 3.
    for (const Case& c : {Case{2.0f, 3.0, 6}, Case{0.0f, 3.0, 0}, Case{1.0f, 3.0, 3}}) {
        SCOPED_TRACE(c.scale);
        engine::Time::SetScale(c.scale);
        const uint64_t before = PlayTime();
        harness.StepSeconds(c.realSeconds);
        // The slack of one second allows for a step that begins or ends between two whole-second
        // counts.
        EXPECT_NEAR(static_cast<double>(PlayTime() - before), static_cast<double>(c.gained), 1.0);
    }
    // The last case already leaves the scale at 1; setting it again keeps that true if the cases
    // are reordered.
    engine::Time::SetScale(1.0f);
}

TEST_F(AppManTest, BackgroundThenForegroundLeavesExactlyOneTickAndSavesOnTheWayOut) {
    BootToLobby();
    const std::string saved = Bytes(SaveFile());
    // Gives the play time something new to write, so that the save on pause differs from the bytes
    // read above.
    harness.StepSeconds(2.0);
    harness.GetRuntime().SetPaused(true);
    EXPECT_FALSE(AppMan::In()->isPlayTimeTicking());
    EXPECT_NE(Bytes(SaveFile()), saved) << "the play time reached the file";
    EXPECT_EQ(engine::Time::Scale(), 0.0f) << "the game clock stops in the background";
    harness.GetRuntime().SetPaused(false);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    // A second round trip: a resume that added a tick without the old one being stopped would now
    // leave several running.
    harness.GetRuntime().SetPaused(true);
    harness.GetRuntime().SetPaused(false);
    ASSERT_TRUE(AppMan::In()->isPlayTimeTicking());

    harness.StepFrames(1);
    const uint64_t before = PlayTime();
    harness.StepSeconds(4.0);
    // One tick gains about 4 here and two would gain about 8, far outside the slack of 1.
    EXPECT_NEAR(static_cast<double>(PlayTime() - before), 4.0, 1.0) << "two ticks would count double";
}

TEST_F(AppManTest, QuittingBeforeTheSaveIsOpenedLeavesThePlayersFileAsItWas) {
    PrepareSave([](LocalData& data) {
        AgreeTerms(data);
        data.gameCache()->deckNo = 3;
    });
    const std::string before = Bytes(SaveFile());
    ASSERT_FALSE(before.empty());
    Start();
    // Quit while the title is still before its save step.
    ASSERT_TRUE(harness.StepUntil(60, [] { return Scene() == GameScene::Title; }));
    // Guards the premise: with the save already open, this would no longer be an early quit.
    ASSERT_FALSE(LocalData::In().db);
    harness.GetRuntime().SetPaused(true);  // ignored before the boot armed it
    harness.GetRuntime().RequestQuit();
    harness.StepFrames(1);
    ASSERT_TRUE(harness.GetRuntime().HasQuit());
    EXPECT_EQ(Bytes(SaveFile()), before);
    // Unchanged bytes alone could mean that quitting did nothing; the log line shows that the
    // unopened save was noticed.
    EXPECT_TRUE(harness.LogLines().Contains("before the save was opened"));
}

TEST_F(AppManTest, QuittingAPvpMatchBooksTheInvadersLossWhicheverSideIsPlayed) {
    BootToLobby();
    std::vector<std::pair<bool, bool>> asked;
    std::vector<int32_t> added;
    // The first callback answers -7 for the invader and -3 otherwise, so the value reaching the
    // second one tells which side was asked about.
    AppMan::InstallPvp(
        [&asked](bool isWin, bool isInvader) -> std::optional<int32_t> {
            asked.emplace_back(isWin, isInvader);
            return isInvader ? -7 : -3;
        },
        [&added](int32_t value) { added.push_back(value); });
    RuntimeCacheMan::In()->isPlayingPvp = true;
    RuntimeCacheMan::In()->pvpBeforePosition = PVP::PvpMode::defender;
    UserDataMan::cacheData()->viewPromotions.push_back("quit-marker");  // only the quit's save writes it
    harness.GetRuntime().RequestQuit();
    harness.StepFrames(1);
    // The question is a loss for the invader, although the player was set up as the defender.
    EXPECT_EQ(asked, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_EQ(added, std::vector<int32_t>{-7});
    EXPECT_NE(Bytes(SaveFile()).find("quit-marker"), std::string::npos) << "the save was written on quit";
}

TEST_F(AppManTest, ATableThatDoesNotLoadStopsTheStartWithAClearMessage) {
    // Drops the tables loaded earlier, so that the start has to load them through the source set
    // next.
    Tables::TableMan::UnloadAll();
    Tables::TableMan::SetTextSource([](std::string_view path) -> engine::ResourceResult<std::string> {
        // Only this path gets broken text; the others fall through to the real resources, so the
        // error must name Stage.
        if (path == "Tables/Stage") return std::string("{ not json");
        return engine::Resources::LoadText(path);
    });
    Start();
    harness.StepFrames(3);
    EXPECT_TRUE(harness.GetRuntime().HasQuit());
    ASSERT_TRUE(AppMan::startError().has_value());
    EXPECT_NE(AppMan::startError()->find("Stage"), std::string::npos) << *AppMan::startError();
    EXPECT_NE(Scene(), GameScene::Title) << "the boot never ran";
    // The tables are static state shared with later tests. The source is reset before Load, which
    // would otherwise read the broken text again.
    Tables::TableMan::SetTextSource({});
    Tables::TableMan::UnloadAll();
    Tables::TableMan::Load(Tables::RefKind::Client, false);
}

TEST(AppInitTest, TheLanguageSurvivesARestart) {
    engine::testing::Harness harness;
    // Nothing is stored at first, so the value found later must come from SaveLanguage.
    EXPECT_FALSE(AppInit::LoadLanguage().has_value());
    AppInit::SaveLanguage(engine::SystemLanguage::English);
    // A new run reads the file afresh.
    engine::Preferences reread(engine::Preferences::Default().File());
    // The fallback of -1 would show up here if the key had not reached the file.
    EXPECT_EQ(reread.GetInt(AppInit::LANG_PREF, -1), static_cast<int32_t>(engine::SystemLanguage::English));
    EXPECT_EQ(AppInit::LoadLanguage(), engine::SystemLanguage::English);
}

}  // namespace
