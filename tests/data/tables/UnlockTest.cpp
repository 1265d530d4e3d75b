// The unlock table: rows by id, the chapter each row opens, and the category read by number.
#include "data/tables/Unlock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/rules/RulesTestFixture.h"
#include "engine/testing/Harness.h"

namespace {

// Two rows open normal_2, so a look-up by chapter has to choose between them. The pvpTab row gives
// its category by name, leaves target out and has the largest 64-bit count.
constexpr const char* kUnlock = R"({"version": "t", "data": {
    "cardTab":     {"id": "cardTab", "category": 1, "contentsId": "", "condi": {"kind": "Stage", "eventNo": 1, "target": "normal_1_2", "count": 1}},
    "chapter_n_2": {"id": "chapter_n_2", "category": 2, "contentsId": "normal_2", "condi": {"kind": "Stage", "eventNo": 1, "target": "normal_1_5", "count": 1}},
    "chapter_n_3": {"id": "chapter_n_3", "category": 2, "contentsId": "normal_2", "condi": {"kind": "Stage", "eventNo": 1, "target": "normal_2_5", "count": 1}},
    "pvpTab":      {"id": "pvpTab", "category": "contents", "contentsId": "pvp", "condi": {"kind": "Pvp", "eventNo": 0, "count": 18446744073709551615}}
}})";

class UnlockTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
    // Serves the text above as the Unlock table. Declared after the harness, so it is gone before
    // the harness is.
    rulestest::RulesTables tables{{{"Tables/Unlock", kUnlock}}};
};

TEST_F(UnlockTest, RowsReadWithCategoryAndCondition) {
    const Tables::Unlock::Data* chapter = Tables::Unlock::Get("chapter_n_2");
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->category, Tables::Unlock::Category::chapter);
    EXPECT_TRUE(chapter->condi.IsRight("Stage", 1, std::string("normal_1_5")));
    const Tables::Unlock::Data* pvp = Tables::Unlock::Get("pvpTab");
    ASSERT_NE(pvp, nullptr);
    EXPECT_EQ(pvp->category, Tables::Unlock::Category::contents);  // a member name reads too
    // A target left out of the row stays an empty optional and does not turn into an empty string.
    EXPECT_FALSE(pvp->condi.target.has_value());
    // 18446744073709551615 is 2^64 - 1. Reading it through a signed 64-bit number or a double
    // would not keep it exact.
    EXPECT_EQ(pvp->condi.count, UINT64_MAX);
}

TEST_F(UnlockTest, AMissingIdLogsKeyNotFoundUnderTheTableTag) {
    EXPECT_EQ(Tables::Unlock::Get("hardMode"), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("[Table] Key Not Found hardMode"));
}

TEST_F(UnlockTest, TheChapterUnlockIdIsTheFirstRowOpeningTheChapter) {
    EXPECT_EQ(Tables::Unlock::GetChapterUnlockId("normal_2"), "chapter_n_2");
    // The search goes by contentsId, not by row id: chapter_n_3 holds normal_2, so no row opens
    // normal_3. That is an ordinary answer, given as nullopt.
    EXPECT_EQ(Tables::Unlock::GetChapterUnlockId("normal_3"), std::nullopt);
}

}  // namespace
