// GlobalData: the developer flags read through the facade (and as off without the asset), and the
// three preferences it owns: the log-in flag and the cloud save and load times, with their first
// reads, persistence and unreadable stored values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/GlobalData.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"
#include "foundation/TimeMan.h"

namespace {

class GlobalDataTest : public ::testing::Test {
protected:
    GlobalDataTest() {
        GlobalData::ForgetPreferences();
        ScriptableGlobalData::Forget();
    }
    ~GlobalDataTest() override {
        engine::Resources::SetRootOverride(std::nullopt);
    }
    // The flags asset of the test's own asset folder; no text leaves the folder without it.
    void UseFlags(const std::optional<std::string>& json) {
        const std::filesystem::path root = harness.DataDir() / "assets";
        std::filesystem::create_directories(root / "GlobalData");
        if (json) std::ofstream(root / "GlobalData" / "GlobalData.json") << *json;
        engine::Resources::SetRootOverride(root);
    }
    // The preferences as the next start reads them from disk.
    static engine::Preferences Reloaded() {
        return engine::Preferences(engine::Preferences::Default().File());
    }
    static SerializeDateTime DayAgo() { return SerializeDateTime(TimeMan::Now() - TimeSpan::FromDays(1)); }

    engine::testing::Harness harness;
};

TEST_F(GlobalDataTest, FlagsComeFromTheAssetAndReadOffWithoutIt) {
    UseFlags(R"({"Cheat": true, "JumpStage": true, "JumpStageNo": 7, "BundleVersionCode": 10203})");
    EXPECT_TRUE(GlobalData::HasCheat());
    EXPECT_TRUE(GlobalData::JumpStage());
    EXPECT_EQ(GlobalData::JumpStageNo(), 7);
    EXPECT_EQ(GlobalData::BundleVersionCode(), 10203);
    EXPECT_FALSE(GlobalData::TestMode() || GlobalData::HasConfig() || GlobalData::ResetUserData() ||
                 GlobalData::SkipTutorial() || GlobalData::UnlockContents() || GlobalData::ProvidePresents());
    GlobalData::SetJumpStageNo(12);
    EXPECT_EQ(GlobalData::JumpStageNo(), 12);

    ScriptableGlobalData::Forget();
    UseFlags(std::nullopt);
    std::filesystem::remove(harness.DataDir() / "assets" / "GlobalData" / "GlobalData.json");
    EXPECT_EQ(GlobalData::Data(), nullptr);
    EXPECT_FALSE(GlobalData::HasCheat() || GlobalData::JumpStage());
    EXPECT_EQ(GlobalData::JumpStageNo(), 0);
    GlobalData::SetJumpStageNo(3);  // nothing to write, nothing fails
    EXPECT_EQ(GlobalData::JumpStageNo(), 0);
}

TEST_F(GlobalDataTest, ServiceLoginIsFalseUntilSetAndPersists) {
    EXPECT_FALSE(GlobalData::IsServiceLogin());
    EXPECT_FALSE(engine::Preferences::Default().HasKey("ServiceLogin"));  // a read writes nothing

    GlobalData::SetIsServiceLogin(true);
    EXPECT_TRUE(GlobalData::IsServiceLogin());
    EXPECT_EQ(Reloaded().GetInt("ServiceLogin", -1), 1);

    GlobalData::ForgetPreferences();
    EXPECT_TRUE(GlobalData::IsServiceLogin());  // read back from the store
    GlobalData::SetIsServiceLogin(false);
    EXPECT_FALSE(GlobalData::IsServiceLogin());
    EXPECT_EQ(Reloaded().GetInt("ServiceLogin", -1), 0);
}

TEST_F(GlobalDataTest, AFreshCloudTimeReadsAsADayAgoAndPersists) {
    const SerializeDateTime dayAgo = DayAgo();
    EXPECT_EQ(GlobalData::CloudSaveTime(), dayAgo);
    EXPECT_EQ(Reloaded().GetString("CloudSaveTime"), "{\"Ticks\":" + std::to_string(dayAgo.Ticks) + "}");
    EXPECT_FALSE(engine::Preferences::Default().HasKey("CloudLoadTime"));  // each time has its own key

    harness.StepSeconds(5);  // a later first read would give a later time: the stored one wins
    GlobalData::ForgetPreferences();
    EXPECT_EQ(GlobalData::CloudSaveTime(), dayAgo);

    const SerializeDateTime saved(TimeMan::Now());
    GlobalData::SetCloudSaveTime(saved);
    EXPECT_EQ(GlobalData::CloudSaveTime(), saved);
    GlobalData::ForgetPreferences();
    EXPECT_EQ(GlobalData::CloudSaveTime(), saved);
    EXPECT_EQ(Reloaded().GetString("CloudSaveTime"), "{\"Ticks\":" + std::to_string(saved.Ticks) + "}");

    EXPECT_EQ(GlobalData::CloudLoadTime(), DayAgo());
    const SerializeDateTime loaded(saved.Ticks + 1);
    GlobalData::SetCloudLoadTime(loaded);
    GlobalData::ForgetPreferences();
    EXPECT_EQ(GlobalData::CloudLoadTime(), loaded);
    EXPECT_EQ(GlobalData::CloudSaveTime(), saved);
}

TEST_F(GlobalDataTest, AnUnreadableStoredTimeCountsAsAbsent) {
    const std::vector<std::string> texts = {
        "not json",
        "[1, 2]",
        R"({"Ticks": "soon"})",
        R"({"Ticks": -5})",
        R"({"Ticks": 3155378976000000000})",
        R"({"Ticks": 99999999999999999999})",
    };
    for (const char* key : {"CloudSaveTime", "CloudLoadTime"}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(key) + " = " + text);
            GlobalData::ForgetPreferences();
            engine::Preferences::Default().SetString(key, text);
            const SerializeDateTime read = std::string(key) == "CloudSaveTime" ? GlobalData::CloudSaveTime()
                                                                               : GlobalData::CloudLoadTime();
            EXPECT_EQ(read, DayAgo());
            EXPECT_TRUE(harness.LogLines().Contains(std::string("preference ") + key + " does not read"));
            EXPECT_EQ(Reloaded().GetString(key), "{\"Ticks\":" + std::to_string(DayAgo().Ticks) + "}");
        }
    }
}

}  // namespace
