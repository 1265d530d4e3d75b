// The research levels: level-ups kept within their range and the records they create.
#include <gtest/gtest.h>

#include "data/rules/UserMan.h"
#include "data/save/Research.h"
#include "data/save/SaveTestFixture.h"

namespace {

using savetest::SaveTest;
using UserData::Researchs;
using ResearchTest = SaveTest;

TEST_F(ResearchTest, LevelUpsCreateTheRecordAndStayWithinRange) {
    Researchs researchs;
    researchs.LvUp("r_hp", 3, 5);
    EXPECT_EQ(researchs.GetLv("r_hp"), 3);
    researchs.LvUp("r_hp", 4, 5);
    EXPECT_EQ(researchs.GetLv("r_hp"), 5);
    researchs.LvUp("r_hp", -9, 5);
    EXPECT_EQ(researchs.GetLv("r_hp"), 0);
    researchs.LvUp("r_atk", 2, -1);  // a broken cap holds the level at 0
    EXPECT_EQ(researchs.GetLv("r_atk"), 0);
    researchs.LvUp("r_atk", 2, 4);
    EXPECT_EQ(researchs.GetTotalLv(), 2);
    EXPECT_EQ(researchs.GetLv("r_none"), 0);
    EXPECT_NE(UserMan::In()->rStat, nullptr);  // the bonuses were recomputed

    const Researchs::Record held = researchs.AddResearch("r_atk");
    EXPECT_EQ(held->lv, 2);
    EXPECT_TRUE(Logged("이미가지고있는 연구 r_atk"));
}

}  // namespace
