// Version texts and language conversion of AppSettings.
#include "data/tables/AppSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"

namespace {

using Lang = engine::SystemLanguage;

// Pins how AppSettings turns a bundle code into version text and how it maps a device language to
// one that the settings support. The version case calls a static conversion directly and needs no
// asset. The language cases run on a fixture that writes its own AppSettings.json into the harness
// data folder, points Resources at that folder and then calls Forget, so the expected names,
// indexes and version come from that file. Its destructor lifts the overrides again.
TEST(AppSettingsTest, VersionFromBundleCode) {
    struct Case {
        int32_t code;
        const char* text;
    };
    // The code splits as major * 100000 + minor * 1000 + patch: 102003 gives 1, 2 and 3, and 10203
    // gives 0, 10 and 203. The largest int32 shows that the major part has no two-digit limit:
    // 2147483647 gives 21474, 83 and 647.
    const Case cases[] = {{102003, "1.2.3"},
                          {10203, "0.10.203"},
                          {0, "0.0.0"},
                          {100000, "1.0.0"},
                          {2147483647, "21474.83.647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(AppSettings::GetVersionFromBundle(c.code), c.text);
    }
}

class AppSettingsLanguageTest : public ::testing::Test {
protected:
    AppSettingsLanguageTest() {
        const std::filesystem::path root = harness.DataDir() / "assets";
        std::filesystem::create_directories(root);
        std::ofstream(root / "AppSettings.json") << R"({
            "version": "2.4.1",
            "defaultLanguage": "English",
            "supportedLanguages": ["English", "Korean", "Japanese"],
            "supportedLanguageNames": ["English", "한국어", "日本語"]
        })";
        engine::Resources::SetRootOverride(root);
        AppSettings::Forget();
    }
    // Root and device facts are global, so both overrides are lifted here; otherwise a later test
    // would read this folder or this language.
    ~AppSettingsLanguageTest() override {
        engine::Resources::SetRootOverride(std::nullopt);
        engine::DeviceInfo::SetFacts(std::nullopt);
    }
    engine::testing::Harness harness;
};

TEST_F(AppSettingsLanguageTest, SupportedLanguagesPassUnsupportedOnesFallBack) {
    EXPECT_EQ(AppSettings::ConvertSupportLanguage(Lang::Korean), Lang::Korean);
    EXPECT_EQ(AppSettings::ConvertSupportLanguage(Lang::Japanese), Lang::Japanese);
    EXPECT_EQ(AppSettings::ConvertSupportLanguage(Lang::German), Lang::English);
    EXPECT_EQ(AppSettings::ConvertSupportLanguage(Lang::Unknown), Lang::English);
    EXPECT_EQ(AppSettings::GetSupportedLanguageIndex(Lang::Japanese), 2);
    EXPECT_EQ(AppSettings::GetSupportedLanguageIndex(Lang::German), -1);
    EXPECT_EQ(AppSettings::GetSupportedLanguageName(Lang::Korean), "한국어");
    EXPECT_EQ(AppSettings::GetSupportedLanguageName(Lang::German), "");
    EXPECT_EQ(AppSettings::MakeLangAssetName(Lang::ChineseSimplified), "chinesesimplified");
    EXPECT_EQ(AppSettings::GetSupportedLanguages().size(), 3u);
    EXPECT_EQ(AppSettings::In()->GetAppleVersion(), "2.4.1");

    engine::DeviceFacts facts;
    facts.language = Lang::Korean;
    engine::DeviceInfo::SetFacts(facts);
    EXPECT_EQ(AppSettings::ConvertSupportLanguage(), Lang::Korean);
    facts.language = Lang::French;
    engine::DeviceInfo::SetFacts(facts);
    EXPECT_EQ(AppSettings::ConvertSupportLanguage(), Lang::English);
}

}  // namespace
