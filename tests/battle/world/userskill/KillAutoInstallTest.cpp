// The kill-count auto-install: kills counted per monster id, one free trap of the deck per full
// count on a buildable tile, the surplus kept, and nothing without the skill or its design row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/world/userskill/UserSkillWorld.h"
#include "data/rules/CondiKey.h"
#include "data/rules/ConditionKind.h"

namespace userskilltest {
namespace {

class KillAutoInstallTest : public UserSkillWorld {
protected:
    KillAutoInstallTest() {
        AddRow("s_auto", UserSkillKind::AutoInsForKill, 3, {{USStat::KillCountForIns, {5, 4, 3}}}).condition =
            ConditionKind::Kill;
    }
    static CondiKey KillOf(const std::string& monsterId) {
        return CondiKey(ConditionKind::Kill, 0, monsterId);
    }
    void Kill(const std::string& monsterId, int times = 1) {
        for (int i = 0; i < times; ++i)
            perks->OnConditionChanged(KillOf(monsterId), 1);
    }
    uint64_t Count(const std::string& monsterId) const { return perks->data.progress.Get(KillOf(monsterId)); }
    size_t Traps() const { return stage->cUnit.traps.size(); }
    void BlockAll(bool blocked) {
        for (auto& column : controller->tiles)
            for (auto& tile : column)
                if (tile.Get() != nullptr) tile->isBlocked = blocked;
    }
};

TEST_F(KillAutoInstallTest, KillsAreCountedPerMonsterId) {
    perks->data.AddSkill("s_auto");
    struct Case {
        std::vector<std::string> kills;
        size_t traps;
    };
    for (const Case& c : std::vector<Case>{{{"m_a", "m_a", "m_a", "m_a", "m_b"}, 0},
                                           {{"m_a", "m_a", "m_a", "m_a", "m_a"}, 1}}) {
        SCOPED_TRACE(c.kills.back());
        perks->data.progress.ClearAll();
        const size_t before = Traps();
        for (const std::string& monster : c.kills)
            Kill(monster);
        EXPECT_EQ(Traps() - before, c.traps);
    }
    EXPECT_EQ(Count("m_a"), 0u);
    // The installed trap is one of the deck's cards, on a buildable tile, at the card's level.
    ASSERT_EQ(Traps(), 1u);
    const Trap* trap = stage->cUnit.traps.front().Get();
    EXPECT_TRUE(trap->data.cardId == "c001" || trap->data.cardId == "c003") << trap->data.cardId;
    EXPECT_EQ(trap->data.lv, 1);
}

TEST_F(KillAutoInstallTest, WithNoFreeTileTheCountGrowsAndTheSurplusIsKeptAfterAnInstall) {
    perks->data.AddSkill("s_auto");
    BlockAll(true);
    Kill("m_a", 7);
    EXPECT_EQ(Traps(), 0u);
    EXPECT_EQ(Count("m_a"), 7u);

    At(2, 2)->isBlocked = false;
    Kill("m_a");
    ASSERT_EQ(Traps(), 1u);
    EXPECT_EQ(stage->cUnit.traps.front()->data.tile.Get(), At(2, 2));
    EXPECT_EQ(Count("m_a"), 3u);  // 8 kills, 5 spent

    Kill("m_a", 2);
    EXPECT_EQ(Traps(), 2u);  // the tile's other slot takes the deck's other card
    EXPECT_EQ(Count("m_a"), 0u);

    // A full tile is no place for a third: the count waits again.
    Kill("m_a", 5);
    EXPECT_EQ(Traps(), 2u);
    EXPECT_EQ(Count("m_a"), 5u);
}

TEST_F(KillAutoInstallTest, AHigherLevelNeedsFewerKills) {
    perks->data.AddSkill("s_auto");
    perks->data.AddSkill("s_auto");
    perks->data.AddSkill("s_auto");
    Kill("m_a", 3);
    EXPECT_EQ(Traps(), 1u);
}

TEST_F(KillAutoInstallTest, NothingIsInstalledWithoutTheSkill) {
    Kill("m_a", 6);
    EXPECT_EQ(Traps(), 0u);
    EXPECT_EQ(Count("m_a"), 6u);
    EXPECT_FALSE(Logged("잘못된 유저스킬 조건"));
}

TEST_F(KillAutoInstallTest, ARowOfAnotherConditionIsNoAutoInstallRow) {
    const_cast<Tables::UserSkillDataSet&>(Tables::UserSkill::Db()).data.Find("s_auto")->condition =
        ConditionKind::Merge;
    perks->data.AddSkill("s_auto");
    Kill("m_a", 5);
    EXPECT_EQ(Traps(), 0u);
    EXPECT_TRUE(Logged("잘못된 유저스킬 조건"));
}

}  // namespace
}  // namespace userskilltest
