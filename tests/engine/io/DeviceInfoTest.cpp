// Device facts: the language from the locale variables, and the detection with injected sources.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/DeviceInfo.h"

namespace {

using engine::DeviceInfo;
using engine::SystemLanguage;

TEST(DeviceInfo, LocaleVariablesInOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* locale;
    };
    for (const Case& c : std::vector<Case>{
             {{{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "ko_KR.UTF-8"},
             {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "fr_FR"},
             {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
             {{}, ""},
         }) {
        std::string locale = DeviceInfo::LocaleFromEnvironment([&](const char* name) -> const char* {
            auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(locale, c.locale);
    }
}

TEST(DeviceInfo, LanguageFromLocale) {
    struct Case {
        const char* locale;
        SystemLanguage language;
        const char* code;
        const char* region;
    };
    for (const Case& c : std::vector<Case>{
             {"ko_KR.UTF-8", SystemLanguage::Korean, "ko", "KR"},
             {"en_US", SystemLanguage::English, "en", "US"},
             {"ja_JP.eucJP", SystemLanguage::Japanese, "ja", "JP"},
             {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh", "CN"},
             {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh", "TW"},
             {"zh_HK", SystemLanguage::ChineseTraditional, "zh", "HK"},
             {"pt_BR.UTF-8@euro", SystemLanguage::Portuguese, "pt", "BR"},
             {"de", SystemLanguage::German, "de", ""},
             {"C", SystemLanguage::Unknown, "", ""},
             {"C.UTF-8", SystemLanguage::Unknown, "", ""},
             {"POSIX", SystemLanguage::Unknown, "", ""},
             {"", SystemLanguage::Unknown, "", ""},
             {"xx_YY", SystemLanguage::Unknown, "xx", "YY"},
         }) {
        SCOPED_TRACE(c.locale);
        std::string code;
        std::string region;
        EXPECT_EQ(DeviceInfo::LanguageFromLocale(c.locale, &code, &region), c.language);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(region, c.region);
    }
    EXPECT_EQ(engine::ToString(SystemLanguage::ChineseTraditional), "ChineseTraditional");
}

TEST(DeviceInfo, DetectReadsTheInjectedSources) {
    std::map<std::string, std::string> files{
        {"/etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"},
        {"/sys/class/dmi/id/product_name", "X1 Carbon\n"},
        {"/sys/class/dmi/id/sys_vendor", "ACME\n"},
    };
    auto reader = [&](const char* path) -> std::optional<std::string> {
        auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second;
    };
    auto env = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "ko_KR.UTF-8" : nullptr;
    };
    engine::DeviceFacts facts = DeviceInfo::Detect(env, reader);
    EXPECT_EQ(facts.language, SystemLanguage::Korean);
    EXPECT_EQ(facts.osDistribution, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(facts.deviceModel, "X1 Carbon (ACME)");
    EXPECT_FALSE(facts.osName.empty());

    files.clear();
    facts = DeviceInfo::Detect(env, reader);
    EXPECT_EQ(facts.osDistribution, "");
    EXPECT_FALSE(facts.deviceModel.empty());  // the machine type
}

TEST(DeviceInfo, InjectedFactsAndAppVersion) {
    engine::DeviceFacts facts;
    facts.language = SystemLanguage::Japanese;
    facts.osName = "Linux";
    facts.osVersion = "6.1";
    facts.osDistribution = "Test OS";
    facts.deviceModel = "Bench";
    DeviceInfo::SetFacts(facts);
    EXPECT_EQ(DeviceInfo::Language(), SystemLanguage::Japanese);
    EXPECT_EQ(DeviceInfo::OperatingSystem(), "Linux 6.1 (Test OS)");
    EXPECT_EQ(DeviceInfo::DeviceModel(), "Bench");
    DeviceInfo::SetFacts(std::nullopt);

    std::string before = DeviceInfo::AppVersion();
    DeviceInfo::SetAppVersion("1.2.3");
    EXPECT_EQ(DeviceInfo::AppVersion(), "1.2.3");
    DeviceInfo::SetAppVersion(before);
}

}  // namespace
