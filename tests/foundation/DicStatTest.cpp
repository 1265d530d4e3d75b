// Stat dictionaries: a read inserts 0, additions find or create their stat, JSON by STAT names.
#include "foundation/DicStat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reads only the keys, through a const reference, so collecting them cannot insert anything. The
// vector keeps walk order, so comparing it checks the order as well as the content.
template <class Map>
std::vector<STAT> KindsOf(const Map& map) {
    std::vector<STAT> kinds;
    for (const auto& entry : map)
        kinds.push_back(entry.first);
    return kinds;
}

TEST(DicStatTest, AReadInsertsZero) {
    // Both reads below change the dictionary: operator[] stores Atk and Get stores Hp, so the
    // count goes from 0 to 1 to 2. Code that only wants to look must ask Contains first.
    DicStat stats;
    EXPECT_EQ(stats[STAT::Atk], 0.0f);
    EXPECT_EQ(stats.Count(), 1u);
    EXPECT_EQ(stats.Get(STAT::Hp), 0.0f);
    EXPECT_EQ(KindsOf(stats), (std::vector<STAT>{STAT::Atk, STAT::Hp}));
    stats[STAT::Atk] = 4.0f;
    EXPECT_EQ(stats.Get(STAT::Atk), 4.0f);
}

TEST(DicStatTest, SingleStatArithmetic) {
    DicStat stats;
    // With true as the last argument a missing stat is left alone and 0 comes back. With false it
    // is created at 0 before the 5 is added.
    EXPECT_EQ(stats.AddVal(STAT::Slow, 5.0f, true), 0.0f);
    EXPECT_FALSE(stats.Contains(STAT::Slow));
    EXPECT_EQ(stats.AddVal(STAT::Slow, 5.0f, false), 5.0f);
    // Nothing clamps at zero: 5 - 7.5 is stored as -2.5.
    EXPECT_EQ(stats.SubVal(STAT::Slow, 7.5f), -2.5f);
    EXPECT_EQ(stats.SubVal(STAT::Boost, 1.0f, true), 0.0f);
    EXPECT_FALSE(stats.Contains(STAT::Boost));
    EXPECT_EQ(stats.Set(STAT::Range, 3.25f), 3.25f);
    // Single precision throughout.
    EXPECT_EQ(stats.AddVal(STAT::Range, 0.1f), 3.25f + 0.1f);
}

TEST(DicStatTest, BulkArithmetic) {
    DicStat into;
    into.Set(STAT::Atk, 3.0f);
    DicStat add;
    add.Set(STAT::Atk, 2.0f);
    into.AddVals(add);
    EXPECT_EQ(into.Get(STAT::Atk), 5.0f);
    DicStat empty;
    // A stat the target lacks is created from 0, so the empty dictionary ends up with Atk at 2.
    empty.AddVals(add);
    EXPECT_EQ(KindsOf(empty), (std::vector<STAT>{STAT::Atk}));
    EXPECT_EQ(empty.Get(STAT::Atk), 2.0f);
    // SubVals hands back the dictionary it changed, which lets the calls chain: 5 - 2 - 2 - 2 =
    // -1.
    into.SubVals(add).SubVals(add).SubVals(add);
    EXPECT_EQ(into.Get(STAT::Atk), -1.0f);
    // The argument being walked is also the one being written, and the walk answers the change
    // with an exception. Values written before that point are not rolled back.
    EXPECT_THROW(into.AddVals(into), engine::DictionaryChangedError);

    DicStat copy(into);
    copy.Set(STAT::Atk, 100.0f);
    // The failed self-add doubled the one entry before its walk ended; the copy is independent.
    EXPECT_EQ(into.Get(STAT::Atk), -2.0f);
}

TEST(DicStatTest, GenerateMakesZeroedStatsInOrderAndRefusesRepeats) {
    const std::vector<STAT> research = {STAT::R_MaxHpUp, STAT::R_StartManaUp, STAT::R_BossDmgUp};
    DicStat made = DicStat::Generate(research);
    EXPECT_EQ(KindsOf(made), research);
    EXPECT_EQ(made.Get(STAT::R_BossDmgUp), 0.0f);
    // A repeated stat is an error here, not a second write to the same entry.
    EXPECT_THROW(DicStat::Generate(std::vector<STAT>{STAT::Atk, STAT::Atk}), std::invalid_argument);
}

enum class SkillStat { Damage, Cooldown };

TEST(DicStatFloatTest, IntegerMapsAddExactly) {
    DicStatFloat<SkillStat> stats;
    DicStatInt<SkillStat> levels;
    levels.Set(SkillStat::Damage, 3);
    // Integer values are converted on the way in, and a whole number as small as 3 has an exact
    // float form, so the comparisons need no tolerance.
    stats.AddVals(levels);
    EXPECT_EQ(stats.Get(SkillStat::Damage), 3.0f);
    stats.SubVals(levels);
    EXPECT_EQ(stats.Get(SkillStat::Damage), 0.0f);
    // Get stores the missing key in the integer map as well, so the AddVal below starts from a
    // stored 0.
    EXPECT_EQ(levels.Get(SkillStat::Cooldown), 0);
    EXPECT_TRUE(levels.Contains(SkillStat::Cooldown));
    EXPECT_EQ(levels.AddVal(SkillStat::Cooldown, 2), 2);
    // The flag skips missing keys only; Damage is present, so 3 becomes 4.
    EXPECT_EQ(levels.AddVal(SkillStat::Damage, 1, true), 4);
}

TEST(DicStatTest, JsonByStatNames) {
    DicStat stats;
    // A key may be a stat's name or its number as text: "4" lands on Hp, and writing turns it back
    // into the name.
    EXPECT_TRUE(DicStat::FromJson(*engine::ParseJson(R"({"Atk": 12, "AtkSpd": 1.5, "4": 100})"), stats));
    EXPECT_EQ(stats.Get(STAT::Atk), 12.0f);
    EXPECT_EQ(stats.Get(STAT::AtkSpd), 1.5f);
    EXPECT_EQ(stats.Get(STAT::Hp), 100.0f);
    EXPECT_EQ(stats.ToJson().dump(), R"({"Atk":12.0,"AtkSpd":1.5,"Hp":100.0})");

    DicStat partial;
    std::string error;
    // One bad entry does not stop the read. The unknown name and the non-numeric Hp are skipped
    // and MaxHp is still stored, while the error text keeps the first problem. A false result
    // therefore does not mean the target is unchanged.
    EXPECT_FALSE(
        DicStat::FromJson(*engine::ParseJson(R"({"Attack": 1, "Hp": "x", "MaxHp": 9})"), partial, &error));
    EXPECT_EQ(error, "unknown stat Attack");
    EXPECT_EQ(KindsOf(partial), (std::vector<STAT>{STAT::MaxHp}));
    // The nlohmann conversion returns the dictionary itself and has no room for a false result, so
    // the same problem arrives as an exception.
    EXPECT_THROW((void)engine::ParseJson(R"({"Attack": 1})")->get<DicStat>(), std::invalid_argument);
}

}  // namespace
