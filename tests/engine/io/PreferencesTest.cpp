// Preferences: values survive a restart, bad files give defaults and a log line, saves are atomic.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/TextFile.h"

namespace {

namespace fs = std::filesystem;

// Each test gets an empty folder named after itself, so tests running side by side don't share
// files. The log goes to a capture sink, which lets tests count lines by level and text.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("deepvault-prefs-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed skips TearDown, and its leftover file would make a test start with
        // stored values.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "preferences.json";
        // The sinks are global, so they are kept here before being replaced and put back in
        // TearDown.
        previous_ = engine::Log::Sinks();
        log_ = std::make_shared<engine::CaptureLogSink>();
        engine::Log::SetSinks({log_});
    }
    void TearDown() override {
        engine::Log::SetSinks(previous_);
        // Cleared after every test, so an override still holds no later test even when a failed
        // ASSERT left the body early.
        engine::DataFolder::SetOverride(std::nullopt);
        fs::remove_all(folder_);
    }
    // The stream is a temporary, closed at the end of the statement, so the bytes are on file
    // before the next line opens it.
    void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }

    fs::path folder_;
    fs::path file_;
    std::shared_ptr<engine::CaptureLogSink> log_;
    std::vector<std::shared_ptr<engine::LogSink>> previous_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        // The inner scope destroys this object before the second one opens the file, so the values
        // below can only come from disk.
        engine::Preferences prefs(file_);
        EXPECT_FALSE(prefs.HasKey("Lang"));
        prefs.SetInt("Lang", 2);
        prefs.SetFloat("Volume", 0.1f);
        // A whole float is the hard case: written as a bare 5 it could come back as an integer,
        // and GetFloat gives the fallback for those.
        prefs.SetFloat("Whole", 5.0f);
        prefs.SetString("CloudSaveTime", "{\"Ticks\": 637000000000000000}");
        prefs.SetString("Korean", "\xED\x95\x9C");
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        EXPECT_TRUE(prefs.Changed());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.Changed());
    }
    engine::Preferences again(file_);
    EXPECT_EQ(again.GetInt("Lang"), 2);
    // Exact comparison on purpose: the saved digits must parse back to the very same float.
    EXPECT_EQ(again.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("Whole"), 5.0f);
    EXPECT_EQ(again.GetString("CloudSaveTime"), "{\"Ticks\": 637000000000000000}");
    EXPECT_EQ(again.GetString("Korean"), "\xED\x95\x9C");
    EXPECT_FALSE(again.HasKey("gone"));
    // A value of another type reads as the fallback.
    EXPECT_EQ(again.GetInt("Volume", -1), -1);
    EXPECT_EQ(again.GetString("Lang", "none"), "none");
    EXPECT_EQ(again.GetFloat("Lang", 3.0f), 3.0f);
    EXPECT_EQ(log_->Lines().size(), 0u);
    // No temporary file is left behind.
    EXPECT_FALSE(fs::exists(folder_ / "preferences.json.tmp"));
}

TEST_F(PreferencesTest, CorruptFileGivesDefaultsALogLineAndIsKept) {
    // A text cut short, valid JSON whose root is not an object, and raw bytes. The last needs its
    // length of 10 because it starts with a NUL.
    for (const std::string& text :
         {std::string("{\"Lang\": 2,"), std::string("[1,2]"), std::string("\x00\xFF garbage", 10)}) {
        SCOPED_TRACE(text);
        // The count of exactly one error below is per text.
        log_->Clear();
        Write(text);
        engine::Preferences prefs(file_);
        EXPECT_FALSE(prefs.HasKey("Lang"));
        EXPECT_EQ(prefs.GetInt("Lang", 7), 7);
        EXPECT_EQ(log_->Count(engine::LogLevel::Error, "is corrupt"), 1u);
        // What was there is set aside, not overwritten by the next save.
        ASSERT_TRUE(fs::exists(folder_ / "preferences.json.corrupt"));
        prefs.SetInt("Lang", 1);
        ASSERT_TRUE(prefs.Save());
        engine::ResourceResult<std::string> kept =
            engine::TextFile::Read(folder_ / "preferences.json.corrupt");
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, text);
        // Otherwise the next round's existence check would be met by this round's file.
        fs::remove(folder_ / "preferences.json.corrupt");
    }
}

TEST_F(PreferencesTest, ValuesOfNoPreferenceTypeAreSkippedWithAWarning) {
    // Three of the seven members fit a preference type. The boolean, the array, the null and
    // 99999999999, which is above the 32-bit limit of 2147483647, are dropped with one warning
    // each, hence 4.
    Write(R"({"a": 1, "b": true, "c": [1], "d": 2.5, "e": "x", "f": 99999999999, "g": null})");
    engine::Preferences prefs(file_);
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_EQ(prefs.GetFloat("d"), 2.5f);
    EXPECT_EQ(prefs.GetString("e"), "x");
    for (const char* key : {"b", "c", "f", "g"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning, "ignored"), 4u);
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    // Opened while nothing exists at the path, so it starts empty; the obstacle is built only
    // afterwards.
    engine::Preferences prefs(folder_ / "missing-folder-file" / "x" / "preferences.json");
    fs::create_directories(folder_ / "missing-folder-file");
    // A folder in the way of the file makes the rename fail.
    fs::create_directories(folder_ / "missing-folder-file" / "x" / "preferences.json");
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log_->Count(engine::LogLevel::Error, "preferences:"), 1u);
    // The values stay marked as changed, so a later save still has them to write.
    EXPECT_TRUE(prefs.Changed());
    EXPECT_EQ(prefs.GetInt("a"), 1);
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
    engine::Preferences prefs(file_);
    prefs.SetFloat("v", 1.0f);
    // JSON has no notation for infinity. The refused call leaves the earlier 1.0 in place.
    prefs.SetFloat("v", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("v"), 1.0f);
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning, "not finite"), 1u);
}

TEST_F(PreferencesTest, DefaultFollowsTheDataFolder) {
    engine::DataFolder::SetOverride(folder_ / "one");
    engine::Preferences::Default().SetInt("k", 1);
    // Moving the folder saves the old one's changes and opens the new one's file.
    engine::DataFolder::SetOverride(folder_ / "two");
    EXPECT_FALSE(engine::Preferences::Default().HasKey("k"));
    engine::Preferences::Default().SetInt("k", 2);
    engine::Preferences::SaveDefaultIfChanged();
    // Fresh objects read both files from disk, which shows that each folder kept its own value.
    EXPECT_EQ(engine::Preferences(folder_ / "one" / "preferences.json").GetInt("k"), 1);
    EXPECT_EQ(engine::Preferences(folder_ / "two" / "preferences.json").GetInt("k"), 2);
}

}  // namespace
