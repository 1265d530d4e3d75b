// Sound clip paths and the effect and resource rows.
#include "data/tables/Sound.h"

#include <gtest/gtest.h>

#include "data/tables/Fx.h"
#include "data/tables/ResourceInfo.h"
#include "data/tables/TableTestFixture.h"

namespace {

// Checks how sound ids become clip paths and resource names, and how effect and resource rows are
// found by id. The rows come from the loaded fixture tables, and the harness log shows which
// failed look-ups are reported: an absent sound stays silent, while an absent effect or resource
// writes an error.
class PresentationTablesTest : public tabletest::LoadedTables {};

TEST_F(PresentationTablesTest, ClipPathsWithAndWithoutATrailingSlash) {
    struct Case {
        const char* id;
        const char* path;
    };
    const Case cases[] = {{"1000", "Sound/Bgm/title"}, {"1010", "Sound/Bgm/title"}, {"1020", "Sound/click"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Tables::Sound::Data* row = Tables::Sound::Db().Item(c.id);
        ASSERT_NE(row, nullptr);
        // The path is taken once from the row and once by id; both routes must give the same text.
        EXPECT_EQ(row->GetResouceLoadPath(), c.path);
        EXPECT_EQ(Tables::Sound::GetResourceLoadPath(c.id), c.path);
    }
    EXPECT_EQ(Tables::Sound::GetResName("1000"), "title");
    EXPECT_EQ(Tables::Sound::Db().Item("1000")->mixerGroup, "BGM");
}

TEST_F(PresentationTablesTest, AnAbsentSoundIsNullWithoutALog) {
    EXPECT_EQ(Tables::Sound::Db().Item("404"), nullptr);
    EXPECT_EQ(Tables::Sound::GetResName("404"), "");
    EXPECT_EQ(Tables::Sound::GetResourceLoadPath("404"), "");
    // Checks the whole log, so none of the three look-ups above may write a line of any level.
    EXPECT_TRUE(harness.LogLines().Lines().empty());
}

TEST_F(PresentationTablesTest, EffectAndResourceLookUps) {
    const Tables::Fx::Data* hit = Tables::Fx::Get("fx_hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->prefabName, "Fx_Hit");
    EXPECT_TRUE(hit->isFollow);
    EXPECT_EQ(hit->animBoneName, "head");

    EXPECT_EQ(Tables::Fx::Get("fx_none"), nullptr);
    // Counts the lines, so reporting the same failed look-up twice would fail here.
    EXPECT_EQ(ErrorsWith("Wrong Id fx_none"), 1u);

    EXPECT_EQ(Tables::ResourceInfo::GetPath("r1"), "Images/r1");
    EXPECT_EQ(Tables::ResourceInfo::Get("r2"), nullptr);
    EXPECT_TRUE(Logged("[Table] Key Not Found r2"));
}

}  // namespace
