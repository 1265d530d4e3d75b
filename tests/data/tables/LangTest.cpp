// Texts in the player's language: the saved, device and default languages, absent ids and the
// look-up the rest of the game reaches through StringEx.
#include "data/tables/Lang.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/tables/SysLang.h"
#include "data/tables/TableTestFixture.h"
#include "engine/io/Preferences.h"
#include "foundation/Port.h"
#include "foundation/StringEx.h"
#include "foundation/TextLookup.h"

namespace {

using engine::SystemLanguage;

// Exercises the choice of the text language and the look-up of texts by id. Tests set the inputs
// through Device and Save, then read the result through the language tables and, for the same ids,
// through StringEx. Both helpers write to process-wide objects, so a value set for one case stays
// in force until it is overwritten or deleted. The last test stands apart from this fixture
// because it has to see the look-ups before the tables are loaded.
class LangTest : public tabletest::LoadedTables {
protected:
    void Device(SystemLanguage language) {
        engine::DeviceFacts facts;
        facts.language = language;
        engine::DeviceInfo::SetFacts(facts);
    }
    void Save(int32_t language) { engine::Preferences::Default().SetInt(Tables::kLangPreference, language); }
};

// Supported languages of the fixture settings: [English, Korean], default English.
TEST_F(LangTest, ActiveLanguageComesFromTheSavedTheDeviceOrTheDefaultLanguage) {
    struct Case {
        const char* what;
        std::optional<int32_t> saved;
        SystemLanguage device;
        SystemLanguage active;
        const char* hello;
    };
    // A supported saved language wins over the device. An unsupported saved value falls to the
    // default and skips the device: saved Japanese on a Korean device gives English, although
    // Korean is supported.
    const Case cases[] = {
        {"saved Korean on an English device", static_cast<int32_t>(SystemLanguage::Korean),
         SystemLanguage::English, SystemLanguage::Korean, "안녕"},
        {"saved English on a Korean device", static_cast<int32_t>(SystemLanguage::English),
         SystemLanguage::Korean, SystemLanguage::English, "Hello"},
        {"nothing saved, Korean device", std::nullopt, SystemLanguage::Korean, SystemLanguage::Korean,
         "안녕"},
        {"nothing saved, unsupported device", std::nullopt, SystemLanguage::German, SystemLanguage::English,
         "Hello"},
        // A saved language the game no longer supports, or a number that is no language.
        {"saved unsupported language", static_cast<int32_t>(SystemLanguage::Japanese), SystemLanguage::Korean,
         SystemLanguage::English, "Hello"},
        {"saved garbage", 9999, SystemLanguage::Korean, SystemLanguage::English, "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the third case, which saves nothing, would still find English from the
        // second and fail its Korean expectation.
        engine::Preferences::Default().DeleteKey(Tables::kLangPreference);
        if (c.saved) Save(*c.saved);
        Device(c.device);
        EXPECT_EQ(Tables::Lang::activatedLanguage(), c.active);
        EXPECT_EQ(Tables::SysLang::activatedLanguage(), c.active);
        EXPECT_EQ(Tables::Lang::Get("hello"), c.hello);
        EXPECT_EQ(StringEx::ToLang("hello"), c.hello);
    }
}

TEST_F(LangTest, AbsentIdsShowOnScreenAndShortRowsAreErrors) {
    Device(SystemLanguage::Korean);
    EXPECT_EQ(Tables::Lang::Get("nope"), "Wrong Id[nope]");
    // The two tables keep separate ids: "hello" is a text of Lang but unknown to SysLang.
    EXPECT_EQ(Tables::SysLang::Get("hello"), "Wrong Id[hello]");
    EXPECT_EQ(Tables::SysLang::Get("sys_ok"), "확인");
    EXPECT_EQ(StringEx::ToLangSys("sys_ok"), "확인");
    // The active language is Korean, position 1, and this row has no text there. It throws instead
    // of falling back to English, which the next line shows is present.
    EXPECT_THROW(Tables::Lang::Get("english_only"), std::out_of_range);
    EXPECT_EQ(Tables::Lang::Db().Get("english_only", SystemLanguage::English), "Only English");
    EXPECT_THROW(Tables::Lang::Db().Get("hello", SystemLanguage::German), std::out_of_range);
    EXPECT_EQ(Tables::Lang::GetIdx(SystemLanguage::Korean), 1);
    EXPECT_EQ(Tables::Lang::GetIdx(SystemLanguage::German), -1);
}

TEST(LangLookupTest, LoadingPointsTheTextLookUpsAtTheTables) {
    engine::testing::Harness harness;
    tabletest::TableSandbox sandbox(tabletest::FixtureRoot());
    engine::DeviceFacts facts;
    facts.language = SystemLanguage::English;
    engine::DeviceInfo::SetFacts(facts);
    // Stops the test here if a look-up is left over, since the id-as-text results below would then
    // mean nothing.
    ASSERT_FALSE(Port<TextLookup>::IsInstalled()) << "a new run starts with the ids as texts";
    EXPECT_EQ(StringEx::ToLang("hello"), "hello");
    Tables::TableMan::Load(Tables::RefKind::Client, false);
    EXPECT_EQ(StringEx::ToLang("hello"), "Hello");
    EXPECT_EQ(StringEx::ToLangSys("sys_ok"), "OK");
    // Once the tables are gone again texts read as their ids, not as a failure.
    Tables::TableMan::UnloadAll();
    EXPECT_EQ(StringEx::ToLang("hello"), "hello");
}

}  // namespace
