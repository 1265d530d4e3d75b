// The player's level-ups from experience, over the fixture's four levels (10, 20 and 30
// experience to the next level; level 4 is the highest).
#include <gtest/gtest.h>

#include <cstdint>

#include "data/save/SaveTestFixture.h"
#include "data/save/UserInfo.h"

namespace {

using savetest::SaveTest;
using UserData::UserInfo;
using UserInfoTest = SaveTest;

// Applies experience and levels to fresh UserInfo objects, whose AddExp, AddLv and tbl() work from
// the level rows the fixture loads. AddExp reports the levels gained and leaves the remainder in
// exp.
TEST_F(UserInfoTest, AddExpTakesEveryLevelItPaysForAndDropsTheRestAtTheTop) {
    struct Case {
        const char* name;
        int32_t lv, exp, add;
        int32_t gained, lvAfter, expAfter;
    };
    // In the two-level case, 5 + 30 = 35 pays 10 for level 2 and 20 for level 3, leaving 5.
    // Experience already held at the top stays as it is.
    const Case cases[] = {
        {"below the next level", 1, 0, 5, 0, 1, 5},
        {"exactly one level", 1, 4, 6, 1, 2, 0},
        {"over two levels with a remainder", 1, 5, 30, 2, 3, 5},
        {"reaching the top drops the remainder", 3, 25, 10, 1, 4, 0},
        {"a huge gain stops at the top", 1, 0, INT32_MAX, 3, 4, 0},
        {"at the top nothing changes", 4, 7, 50, 0, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfo info;
        info.lv = c.lv;
        info.exp = c.exp;
        EXPECT_EQ(info.AddExp(c.add), c.gained);
        EXPECT_EQ(info.lv, c.lvAfter);
        EXPECT_EQ(info.exp, c.expAfter);
    }
}

TEST_F(UserInfoTest, LevelsStopAtTheHighestAndTheRowFollowsTheLevel) {
    UserInfo info;
    ASSERT_TRUE(info.tbl());
    EXPECT_EQ(info.tbl()->reqExp, 10);
    // 1 + 10 would be level 11, so the level is held at 4.
    info.AddLv(10);
    EXPECT_EQ(info.lv, 4);
    EXPECT_EQ(info.tbl()->cardLvUpLimit, 10);
    // Writing the field directly bypasses that limit; tbl() then yields no row and logs the level.
    info.lv = 9;
    EXPECT_FALSE(info.tbl());
    EXPECT_TRUE(Logged("Wrong lv 9"));
}

}  // namespace
