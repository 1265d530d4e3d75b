// The settings assets: the shipped files read whole and strictly, first-use loading and caching,
// missing and mistyped assets, the constructor defaults, release presets and the log switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/tables/AppSettings.h"
#include "data/tables/AutoSettings.h"
#include "data/tables/DisplaySettings.h"
#include "data/tables/GameConfig.h"
#include "data/tables/GlobalData.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Resources.h"
#include "engine/io/TextFile.h"
#include "engine/testing/Harness.h"
#include "foundation/LogEx.h"

namespace {

// The loaded settings are kept in static state that outlives a test. A new settings type has to be
// added here, or what one test loads would carry over into the next.
void ForgetAll() {
    GameConfig::Forget();
    AppSettings::Forget();
    AutoSettings::Forget();
    DisplaySettings::Forget();
    ScriptableGlobalData::Forget();
}

// Tests start on the shipped assets. One that needs its own files calls UseFixtureRoot first, then
// Put, and only then In, since the first successful load is the one that stays.
class SettingsAssetsTest : public ::testing::Test {
protected:
    SettingsAssetsTest() { ForgetAll(); }
    // The root override is global as well, and a later test would look in this test's folder if it
    // were left set. The harness is still alive here, because members are destroyed after this
    // body.
    ~SettingsAssetsTest() override {
        engine::Resources::SetRootOverride(std::nullopt);
        ForgetAll();
    }
    // Switches to an empty asset folder of the test's own.
    std::filesystem::path UseFixtureRoot() {
        root_ = harness.DataDir() / "assets";
        // Put does not create folders, so the one that GlobalData.json goes into must exist
        // beforehand.
        std::filesystem::create_directories(root_ / "GlobalData");
        engine::Resources::SetRootOverride(root_);
        return root_;
    }
    // Call UseFixtureRoot first: until then root_ is empty and the file would land relative to the
    // working directory. The stream is a temporary that closes at the end of the statement, so the
    // next load sees the complete file.
    void Put(const std::string& path, const std::string& json) { std::ofstream(root_ / path) << json; }

    engine::testing::Harness harness;
    std::filesystem::path root_;
};

// Reads a shipped asset with the validator's strictness: no unknown key, no field left out.
template <class T>
void ExpectShippedAssetReadsWhole() {
    SCOPED_TRACE(T::kResourcePath);
    auto text = engine::Resources::LoadText(T::kResourcePath);
    // A fatal check leaves this function only, so the test goes on with the next asset.
    ASSERT_TRUE(text) << text.Error();
    // Both options turn differences between file and type into notes, and the loop below makes
    // each note a failure. A field added to a type must therefore be added to its shipped file
    // too.
    engine::JsonReadOptions options;
    options.noteUnknownKeys = true;
    options.noteMissingKeys = true;
    engine::JsonReader reader(options);
    T value;
    EXPECT_EQ(reader.ReadText(*text, value), engine::JsonReader::TextOutcome::Ok) << reader.ErrorText();
    for (const engine::JsonIssue& note : reader.Notes())
        ADD_FAILURE() << note.Text();
    // The strict read above filled a local value. This one goes through the regular load, which
    // the checks in the calling test depend on.
    EXPECT_NE(T::In(), nullptr);
}

TEST_F(SettingsAssetsTest, ShippedAssetsReadWholeAndHangTogether) {
    ExpectShippedAssetReadsWhole<GameConfig>();
    ExpectShippedAssetReadsWhole<AppSettings>();
    ExpectShippedAssetReadsWhole<AutoSettings>();
    ExpectShippedAssetReadsWhole<DisplaySettings>();
    ExpectShippedAssetReadsWhole<ScriptableGlobalData>();

    const AppSettings& app = *AppSettings::In();
    // Names and languages are separate lists, and adding a language means extending both.
    EXPECT_EQ(app.supportedLanguageNames.size(), app.supportedLanguages.size());
    EXPECT_TRUE(AppSettings::CheckSupportedLanguage(app.defaultLanguage));
    for (auto language : app.selectLanguages)
        EXPECT_TRUE(AppSettings::CheckSupportedLanguage(language));
    // The colour lists have a fixed length, which an edit of the asset must keep.
    EXPECT_EQ(DisplaySettings::In()->cardGradeColors.size(), 4u);
    EXPECT_EQ(DisplaySettings::In()->pvpBufColors.size(), 5u);
    // A shipped build has every developer flag and auto-play switch off.
    const ScriptableGlobalData& flags = *GlobalData::Data();
    EXPECT_FALSE(flags.Config || flags.Cheat || flags.TestMode || flags.ResetUserData || flags.SkipTutorial ||
                 flags.UnlockContents || flags.ProvidePresents || flags.JumpStage);
    const AutoSettings& autoPlay = *AutoSettings::In();
    EXPECT_FALSE(autoPlay.AutoBuilder || autoPlay.WaveAutoStart || autoPlay.AutoStageExit ||
                 autoPlay.UserSkillAutoSelect || autoPlay.AutoClosePvpResult);
    // This is tied to the shipped asset, so a new version number there has to be entered here too.
    EXPECT_EQ(AppSettings::GetVersion(), "1.0.0");
}

TEST_F(SettingsAssetsTest, FirstUseLoadsOnceAndMissingAssetsAreLookedUpAgain) {
    UseFixtureRoot();
    // The folder is empty. Asking twice shows that a failure repeats its null without repeating
    // its log line.
    EXPECT_EQ(GameConfig::In(), nullptr);
    EXPECT_EQ(GameConfig::In(), nullptr);
    // Logged once while the cause stays the same.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "settings asset not loaded: GameConfig"), 1u);
    // The defaults stand in for readers that must go on.
    EXPECT_EQ(GameConfig::InOrDefault().DATA_FILE_NAME, "UserData");

    // A failed load is not remembered, so the file is found as soon as it exists. The text also
    // shows the two ways to write an enum, by name for week and by number for the speed.
    Put("GameConfig.json", R"({"DATA_FILE_NAME": "Slot2", "week": "Friday", "MAX_SPEED_RELEASE": 3})");
    GameConfig* loaded = GameConfig::In();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->DATA_FILE_NAME, "Slot2");
    EXPECT_EQ(loaded->week, DayOfWeek::Friday);
    EXPECT_EQ(loaded->MAX_SPEED_RELEASE, SpeedMode::x3);
    // Cached: a changed file is not read again during the run.
    Put("GameConfig.json", R"({"DATA_FILE_NAME": "Other"})");
    // The same pointer comes back, so references taken earlier stay valid while the asset is
    // cached.
    EXPECT_EQ(GameConfig::In(), loaded);
    EXPECT_EQ(GameConfig::In()->DATA_FILE_NAME, "Slot2");
}

TEST_F(SettingsAssetsTest, AnAssetThatIsNoSettingsObjectGivesNull) {
    UseFixtureRoot();
    // Each text is paired with a part of the error it must cause. A wrong value is reported by its
    // path in the file, and a wrong overall shape by a description.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"LogOn": "yes"})", "/LogOn"},
        {R"({"week": "Someday"})", "/week"},
        {R"([1, 2])", "an object"},
        {R"({"LogOn": tru)", "not valid JSON"},
    };
    for (const auto& [json, cause] : bad) {
        SCOPED_TRACE(json);
        // Since a failed load is not cached, each new text is read without a call to Forget in
        // between.
        Put("GameConfig.json", json);
        EXPECT_EQ(GameConfig::In(), nullptr);
        EXPECT_GE(harness.LogLines().Count(engine::LogLevel::Error, cause), 1u);
    }
}

TEST_F(SettingsAssetsTest, ConstructorDefaultsFillWhatTheAssetLeavesOut) {
    UseFixtureRoot();
    // Empty objects are valid assets. They load without error and leave each field at the value
    // its constructor gave it.
    Put("GameConfig.json", "{}");
    Put("AutoSettings.json", "{}");
    Put("DisplaySettings.json", "{}");
    Put("GlobalData/GlobalData.json", "{}");
    const GameConfig& config = *GameConfig::In();
    EXPECT_EQ(config.DATA_FILE_NAME, "UserData");
    EXPECT_EQ(config.MAX_SPEED, SpeedMode::x4);
    EXPECT_EQ(config.MAX_SPEED_RELEASE, SpeedMode::x2);
    EXPECT_TRUE(config.LogOn);
    EXPECT_TRUE(config.SimpleHUDStat);
    EXPECT_TRUE(config.skipCardLevelUpDetail);
    EXPECT_FALSE(config.skipLuckyBox);
    EXPECT_FLOAT_EQ(config.bomberAtkDelay, 2.0f);
    EXPECT_FLOAT_EQ(config.bomberAtkRange, 8.0f);
    EXPECT_FLOAT_EQ(config.mergeShotBounceDmgReduce, 0.1f);
    EXPECT_FLOAT_EQ(config.airMinHeight, 1.5f);
    EXPECT_FLOAT_EQ(config.airtMaxHeight, 2.0f);
    EXPECT_FLOAT_EQ(config.touchOffsetY, 100.0f);
    EXPECT_EQ(config.MidnightResetTime, 0);
    EXPECT_EQ(config.week, DayOfWeek::Monday);
    EXPECT_FALSE(AutoSettings::In()->AutoBuilder);
    EXPECT_EQ(AutoSettings::In()->AutoStartStageID, "");
    const DisplaySettings& display = *DisplaySettings::In();
    EXPECT_TRUE(display.DropKey && display.DropExpToken && display.ShowManaPop);
    EXPECT_FALSE(display.ShowDamage || display.ShowMonsterDieFx);
    EXPECT_EQ(engine::Color(display.mergeLvCol), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(GlobalData::BundleVersionCode(), 0);
    // No AppSettings.json was written in this test, so this is the fallback for a missing asset
    // and not a field default.
    EXPECT_EQ(AppSettings::GetVersion(), "0.0.0");
}

TEST_F(SettingsAssetsTest, ReleasePresetsTurnTheSwitchesOffAndKeepTheTuning) {
    // The object is built directly and no file is involved. The fields are first moved away from
    // their release values, so that the preset has something to change.
    GameConfig config;
    config.LogOn = true;
    config.MonsterAtkRatio100 = true;
    config.SimpleHUDStat = false;
    config.skipPvpMatching = true;
    config.blockTile = 3;
    config.MidnightResetTime = 5;
    config.bomberAtkRange = 9.0f;
    config.MAX_SPEED_RELEASE = SpeedMode::x4;
    config.SetReleaseMode();
    EXPECT_FALSE(config.LogOn || config.MonsterAtkRatio100 || config.skipCardLevelUpDetail ||
                 config.skipUserSkillBonus || config.skipPromotion || config.skipSupportBox ||
                 config.skipLuckyBox || config.skipPvpMatching || config.skipAssetBonus);
    // This switch goes the other way: it was set to false above and the preset turns it on.
    EXPECT_TRUE(config.SimpleHUDStat);
    EXPECT_EQ(config.blockTile, 0);
    EXPECT_EQ(config.MidnightResetTime, 0);
    // The preset does not go back to the constructor default, which is Monday.
    EXPECT_EQ(config.week, DayOfWeek::Sunday);
    // Tuning values survive: the range stays at 9 and the speed limit at x4, as set above.
    EXPECT_FLOAT_EQ(config.bomberAtkRange, 9.0f);
    EXPECT_EQ(config.MAX_SPEED_RELEASE, SpeedMode::x4);

    AutoSettings autoSettings;
    autoSettings.AutoBuilder = autoSettings.WaveAutoStart = autoSettings.AutoClosePvpResult = true;
    autoSettings.AutoStartStageID = "Normal_1_3";
    autoSettings.SetReleaseMode();
    EXPECT_FALSE(autoSettings.AutoBuilder || autoSettings.WaveAutoStart || autoSettings.AutoClosePvpResult);
    EXPECT_EQ(autoSettings.AutoStartStageID, "");
}

TEST_F(SettingsAssetsTest, LogSwitchFollowsLogOn) {
    UseFixtureRoot();
    Put("GameConfig.json", R"({"LogOn": false})");
    // Once installed, the switch holds back info lines while LogOn is false. Error lines pass
    // regardless.
    GameConfig::InstallLogSwitch();
    LogEx::I(Log::App, "hidden");
    LogEx::E(Log::App, "shown");
    EXPECT_FALSE(harness.LogLines().Contains("hidden"));
    EXPECT_TRUE(harness.LogLines().Contains("shown"));
    // The change is made on the cached object, without a new install. The next line appears, so
    // the switch reads LogOn at the time of logging and does not keep a copy from the install.
    GameConfig::In()->LogOn = true;
    LogEx::I(Log::App, "visible");
    EXPECT_TRUE(harness.LogLines().Contains("[App] visible"));
}

}  // namespace
