// The chapter trophies: records made on first use, taken rewards and scores, and their JSON.
#include <gtest/gtest.h>

#include "data/save/SaveTestFixture.h"
#include "data/save/Trophy.h"

namespace {

using savetest::SaveTest;
using UserData::Trophies;
using TrophyTest = SaveTest;

// Checks that chapter trophies keep taken rewards and a summed score, and that both survive a
// round trip through JSON. Even a question such as IsReceived makes the chapter's record, so the
// count is 1 before anything is set.
TEST_F(TrophyTest, RecordsAreMadeOnFirstUseAndRoundTrip) {
    Trophies trophies;
    EXPECT_FALSE(trophies.IsReceived("normal_1", 2));
    EXPECT_EQ(trophies.Count(), 1u);
    trophies.SetReceived("normal_1", 2);
    trophies.AddScore("normal_1", 5);
    trophies.AddScore("normal_1", 4);
    EXPECT_TRUE(trophies.IsReceived("normal_1", 2));
    // Scores add up, 5 and 4 to 9, and reaching the mark exactly is enough.
    EXPECT_TRUE(trophies.IsAchieved("normal_1", 9));
    EXPECT_FALSE(trophies.IsAchieved("normal_1", 10));
    EXPECT_EQ(trophies.GetScore("normal_1"), 9);

    const std::string json = trophies.ToJson(true).dump();
    EXPECT_EQ(json, R"({"normal_1":{"receives":{"2":true},"score":9}})");
    Trophies read;
    ASSERT_TRUE(read.FromJson(json, nullptr));
    EXPECT_TRUE(read.IsReceived("normal_1", 2));
    EXPECT_EQ(read.GetScore("normal_1"), 9);
}

}  // namespace
