// The owned cards: the least-owned pick, the new-card mark, level-ups against the level cap and
// the copies they spend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/save/Cards.h"
#include "data/save/SaveTestFixture.h"

namespace {

using savetest::SaveTest;
using UserData::Card;
using UserData::Cards;

class CardsTest : public SaveTest {
protected:
    // Ten cards whose copies ever obtained run 10, 9, ..., 1 in list order.
    CardsTest() {
        for (int i = 0; i < 10; ++i) {
            ten.push_back("k" + std::to_string(i));
            cards.AddCard(ten.back(), 10 - i);
        }
    }
    Cards cards;
    std::vector<std::string> ten;
};

TEST_F(CardsTest, GetListWithLessKeepsTheLeastOwnedShareRoundingHalvesToEven) {
    struct Case {
        int32_t n;
        size_t kept;
    };
    // The cut index is round(n% of 10): 5 -> 6 kept, 2.5 -> 2 (3 kept), 3.5 -> 4 (5 kept).
    for (const Case& c :
         {Case{50, 6}, Case{100, 10}, Case{0, 1}, Case{25, 3}, Case{35, 5}, Case{95, 10}, Case{-40, 1}}) {
        SCOPED_TRACE(c.n);
        std::vector<std::string> list = ten;
        cards.GetListWithLess(list, c.n);
        ASSERT_EQ(list.size(), c.kept);
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i], ten[9 - i]);  // fewest copies first
    }
    std::vector<std::string> empty;
    EXPECT_TRUE(cards.GetListWithLess(empty, 50).empty());
}

TEST_F(CardsTest, ANewCardIsOneNeitherStartingNorEverObtained) {
    Cards owned;
    owned.Import(nullptr);  // c001 .. c003
    owned.AddCard("c004", 2);
    owned.Find("c004")->get()->count = 0;  // spent down to nothing
    EXPECT_FALSE(owned.IsNew("c001"));
    EXPECT_FALSE(owned.IsNew("c004"));
    EXPECT_TRUE(owned.IsNew("c005"));
    EXPECT_EQ(owned.GetLv("c005"), 1);
    EXPECT_EQ(owned.GetCount("c005"), 0);
    EXPECT_EQ(owned.GetTotalCount("c005"), 0);
}

TEST_F(CardsTest, LevelUpsSpendTheCopiesOfTheirCostRowAndStopAtTheCap) {
    Cards owned;
    owned.AddCard("c001", 20);
    owned.LvUp("c001");  // level 1 costs 2 copies
    owned.LvUp("c001");  // level 2 costs 3
    EXPECT_EQ(owned.GetLv("c001"), 3);
    EXPECT_EQ(owned.GetCount("c001"), 15);
    EXPECT_EQ(owned.GetTotalCount("c001"), 20);

    Card& card = **owned.Find("c001");
    card.AddLv(100);
    EXPECT_EQ(card.lv, 10);  // the cap of the highest player level
    owned.LvUp("c001");      // at the cap: 11 copies spent, the level stays
    EXPECT_EQ(card.lv, 10);
    EXPECT_EQ(card.count, 4);

    owned.LvUp("c002");
    EXPECT_TRUE(Logged("안가지고 있는 카드를 어떻게 레벨업을 시도하는가?"));
    EXPECT_FALSE(owned.IsHave("c002"));
}

TEST_F(CardsTest, CheatsReachEveryOwnedCard) {
    Cards owned;
    owned.Import(nullptr);
    owned.AddAllCard(3);
    owned.AddAllCardLv(2);
    for (const std::string id : {"c001", "c002", "c003"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(owned.GetCount(id), 4);
        EXPECT_EQ(owned.GetLv(id), 3);
    }
}

}  // namespace
