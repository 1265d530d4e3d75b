// Item boxes: reading the keyword lists in text order, the box look-ups, and opening boxes into
// rewards: card-grade, bonus-box and shop-card-box draws, fixed contents, and boxes whose data
// falls short.
#include "data/tables/ItemBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DynamicResMan.h"
#include "app/TableResourceSource.h"
#include "data/rules/RulesTestFixture.h"
#include "data/rules/StatResearch.h"
#include "data/rules/UserMan.h"
#include "data/save/LocalData.h"
#include "data/tables/TableErrors.h"
#include "data/tables/TableMan.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/STAT.h"

namespace {

using Keyword = Tables::ItemBox::Keyword;

// Cards of chapter normal_1 are unlocked from the start; g2c, g3b and g4a wait for later chapters.
constexpr const char* kCard = R"({"version": "t", "data": {
    "g1a": {"id": "g1a", "grade": 1, "unlockChapter": "normal_1"},
    "g1b": {"id": "g1b", "grade": 1, "unlockChapter": "normal_1"},
    "g1c": {"id": "g1c", "grade": 1, "unlockChapter": "normal_1"},
    "g2a": {"id": "g2a", "grade": 2, "unlockChapter": "normal_1"},
    "g2b": {"id": "g2b", "grade": 2, "unlockChapter": "normal_1"},
    "g2c": {"id": "g2c", "grade": 2, "unlockChapter": "normal_2"},
    "g3a": {"id": "g3a", "grade": 3, "unlockChapter": "normal_1"},
    "g3b": {"id": "g3b", "grade": 3, "unlockChapter": "normal_2"},
    "g4a": {"id": "g4a", "grade": 4, "unlockChapter": "normal_3"}
}, "cards": {"Trap": ["g1a", "g1b", "g1c", "g2a", "g2b", "g2c", "g3a", "g3b", "g4a"]}, "cardDatas": {}})";

// The boxes each set up a rule or an edge case. In rates, grades and counts the index stands for
// the grade minus one: shop_pack with grades 0, 2, 1 and counts 0, 5, 3 asks for two different
// grade-2 cards five times each and one grade-3 card three times. The order of keywords within a
// box matters, because the tests of bonus_two and bonus_short expect the rewards in that order.
constexpr const char* kItemBox = R"({"version": "t", "data": {
    "cgBox_2": {"boxInfo": [{"kind": "cgBox", "KindNo": 2}], "cardGradePick": [{"grade": 2, "exceptions": []}],
                "desc": [{"sprite": "box_g2", "frameSprite": "", "nameID": "box_name", "count": []}]},
    "cgBox_both": {"boxInfo": [{"kind": "cgBox"}], "cardGradePickUnlock": [{"grade": 1, "exceptions": []}],
                   "cardGradePick": [{"grade": 4, "exceptions": []}]},
    "cgBox_unlock2": {"boxInfo": [{"kind": "cgBox"}], "cardGradePickUnlock": [{"grade": 2, "exceptions": ["g2a"]}]},
    "cgBox_allExcepted": {"boxInfo": [{"kind": "cgBox"}], "cardGradePick": [{"grade": 3, "exceptions": ["g3a", "g3b"]}, {"grade": 4, "exceptions": []}]},
    "shop_pack": {"boxInfo": [{"kind": "shopBox"}], "cardGradePick": [{"grade": 2, "exceptions": []}],
                  "shopCardBoxPick": [{"grades": [0, 2, 1], "counts": [0, 5, 3]}],
                  "desc": [{"sprite": "", "frameSprite": "frame_gold", "nameID": "pack_name", "count": [1]}]},
    "shop_greedy": {"shopCardBoxPick": [{"grades": [0, 0, 3], "counts": [0, 0, 1]}]},
    "bonus_two": {"boxInfo": [{"kind": "bonus"}], "asset": [{"kind": "gold", "quantity": 50}],
                  "bonusBoxPick": [{"rates": [1, 0, 0, 0], "counts": [2, 0, 0, 0]}, {"rates": [1, 0, 0, 0], "counts": [1, 0, 0, 0]}],
                  "card": [{"id": "g4a", "quantity": 1}]},
    "bonus_short": {"bonusBoxPick": [{"rates": [1], "counts": [1]}, {"rates": [1], "counts": [1]},
                                     {"rates": [1], "counts": [1]}, {"rates": [1], "counts": [1]}],
                    "asset": [{"kind": "key", "quantity": 1}]},
    "bonus_zero": {"bonusBoxPick": [{"rates": [0, 0], "counts": [1, 1]}, {"rates": [0, 3], "counts": [1]}, {"rates": [0, 1], "counts": [0, 3]}]},
    "bonus_three": {"bonusBoxPick": [{"rates": [1], "counts": [3]}]}
}})";

// One AddItem call as recorded. The defaulted comparison covers the four fields, so whole lists
// can be compared, isUnpack included.
struct Added {
    Reward::Kind kind;
    std::string id;
    int32_t count;
    bool isUnpack;
    friend bool operator==(const Added&, const Added&) = default;
};

// Keeps the AddItem calls in order and grants nothing, so a test sees exactly what Unpack handed
// out, one entry per call.
class RecordingSink : public IRewardSink {
public:
    void AddItem(Reward::Kind kind, const std::string& id, int32_t count, bool isUnpack) override {
        added.push_back({kind, id, count, isUnpack});
    }
    std::vector<Added> Cards() const {
        std::vector<Added> cards;
        std::copy_if(added.begin(), added.end(), std::back_inserter(cards),
                     [](const Added& a) { return a.kind == Reward::Kind::card; });
        return cards;
    }
    std::vector<Added> added;
};

// Works only for ids formed like those in kCard, where the second character is the grade: g2a
// gives 2.
std::string Grade(const std::string& cardId) {
    return cardId.substr(1, 1);
}

// The tables with the boxes and cards above, the save open (owned cards narrow the bonus picks),
// and the collection generator seeded.
class ItemBoxTest : public ::testing::Test {
protected:
    ItemBoxTest() {
        LocalData::In().Open("UserData");
        // Reseeding for each test makes its draws independent of the tests that ran before, so a
        // failure repeats.
        ExtentionMethod::Generator().Seed(7);
    }
    // UserMan is shared between tests. Dropping its research stats keeps the bonus set by one test
    // from raising the copies in the next; the check avoids asking for an instance that does not
    // exist.
    ~ItemBoxTest() override {
        if (UserMan::HasInstance()) UserMan::In()->rStat.reset();
    }

    static RecordingSink Open(const char* box, int32_t count) {
        RecordingSink sink;
        Tables::ItemBox::Get(box).Unpack(sink, count);
        return sink;
    }
    bool Logged(const std::string& text) const { return harness.LogLines().Contains(text); }

    // Declared before tables, so it exists while they load and is destroyed after them. It is
    // mutable because the const Logged reads its log lines.
    mutable engine::testing::Harness harness;
    rulestest::RulesTables tables{{{"Tables/Card", kCard}, {"Tables/ItemBox", kItemBox}}};
};

TEST_F(ItemBoxTest, KeywordListsKeepTheirTextOrder) {
    const Tables::ItemBox::Data& box = Tables::ItemBox::Get("bonus_two");
    std::vector<Keyword> order;
    for (const auto& [key, list] : box.Lists())
        order.push_back(key);
    EXPECT_EQ(order,
              (std::vector<Keyword>{Keyword::boxInfo, Keyword::asset, Keyword::bonusBoxPick, Keyword::card}));
    ASSERT_NE(box.GetList<Tables::ItemBox::BonusBoxPick>(), nullptr);
    EXPECT_EQ(box.GetList<Tables::ItemBox::BonusBoxPick>()->size(), 2u);
    // A keyword the box lacks gives null, both for the list and for a description. An index past
    // the end of a present list throws instead: asset holds one record, so index 1 is out of
    // range.
    EXPECT_EQ(box.GetList(Keyword::desc), nullptr);
    EXPECT_EQ(box.GetDesc(0), nullptr);
    EXPECT_THROW(box.GetItem<Tables::ItemBox::Asset>(1), std::out_of_range);
    EXPECT_EQ(box.id, "bonus_two");
    EXPECT_THROW(Tables::ItemBox::Get("nope"), std::out_of_range);
}

TEST_F(ItemBoxTest, KeywordsAndRecordTypesMapBothWays) {
    EXPECT_EQ(Tables::ItemBox::GetKeyword<Tables::ItemBox::BoxInfo>(), Keyword::boxInfo);
    EXPECT_EQ(Tables::ItemBox::GetKeyword<Tables::ItemBox::CardGradePickUnlock>(),
              Keyword::cardGradePickUnlock);
    EXPECT_EQ(Tables::ItemBox::GetKeyword<Tables::ItemBox::Desc>(), Keyword::desc);
    // GetType returns a pointer, so it is dereferenced to compare the types themselves. The mapped
    // type is the vector of records, whereas GetKeyword takes the single record type.
    EXPECT_EQ(*Tables::ItemBox::GetType(Keyword::shopCardBoxPick),
              typeid(std::vector<Tables::ItemBox::ShopCardBoxPick>));
    EXPECT_EQ(Tables::ItemBox::GetType(Keyword::NONE), nullptr);
    EXPECT_EQ(Tables::ItemBox::GetKeyword<std::string>(), Keyword::NONE);
    EXPECT_TRUE(Logged("[Table] Cannot convert keyword from Type : "));
}

TEST_F(ItemBoxTest, CardBoxGradeNeedsACardGradeBox) {
    struct Case {
        const char* box;
        int32_t grade;
    };
    for (const Case& c : std::vector<Case>{{"cgBox_2", 2},
                                           {"cgBox_both", 4},  // cardGradePick first, whatever the text order
                                           {"cgBox_unlock2", 2},    // else cardGradePickUnlock
                                           {"shop_pack", -1},       // a grade pick, but no "cgBox" kind
                                           {"shop_greedy", -1}}) {  // no boxInfo at all
        SCOPED_TRACE(c.box);
        EXPECT_EQ(Tables::ItemBox::GetCardBoxGrade(c.box), c.grade);
    }
    EXPECT_EQ(Tables::ItemBox::Get("cgBox_2").GetBoxSpriteName(), "box_g2");
    EXPECT_EQ(Tables::ItemBox::Get("shop_pack").GetBoxFrameName(), "frame_gold");
    EXPECT_EQ(Tables::ItemBox::GetBoxSprite("shop_pack"), nullptr);  // empty name: none, no look-up
}

TEST_F(ItemBoxTest, BoxPicturesComeFromTheItemBoxAtlasAndAnEmptyFrameFromTheGeneralOne) {
    TableResourceSource::Install();
    DynamicResMan* resources = DynamicResMan::In();
    ASSERT_NE(resources, nullptr);
    const engine::SpritePtr picture = engine::Sprite::FromPlaceholder("box_g2", {});
    const engine::SpritePtr frame = engine::Sprite::FromPlaceholder("frame_gold", {});
    resources->AtlasOf(DynamicResMan::Atlas::itemBox).Add(picture);
    resources->AtlasOf(DynamicResMan::Atlas::itemBox).Add(frame);
    EXPECT_EQ(Tables::ItemBox::GetBoxSprite("cgBox_2"), picture);
    EXPECT_EQ(Tables::ItemBox::GetBoxFrame("shop_pack"), frame);
    // cgBox_2 has an empty frameSprite. Unlike an empty box picture, which gives null, an empty
    // frame falls back to the general frame sprite.
    const engine::SpritePtr general = Tables::ItemBox::GetBoxFrame("cgBox_2");
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general, resources->GetSprite("UI_asset_frame"));
}

TEST(ItemBoxLoad, BoxesThatAreNoKeywordListsFailTheLoad) {
    engine::testing::Harness harness;
    struct Case {
        const char* box;
        const char* cause;
    };
    // Keywords are case-sensitive, so BoxInfo is refused, and NONE is refused although the Keyword
    // enum has it. The last three cases have a wrong shape: a record without its array, a number
    // where a text belongs, and an array in place of the box.
    for (const Case& c :
         std::vector<Case>{{R"({"BoxInfo": [{"kind": "cgBox"}]})", "\"BoxInfo\" is no item box keyword"},
                           {R"({"NONE": []})", "\"NONE\" is no item box keyword"},
                           {R"({"gift": []})", "\"gift\" is no item box keyword"},
                           {R"({"asset": {"kind": "gold"}})", "must hold an array of records"},
                           {R"({"asset": [{"kind": 5}]})", "/data/b/asset/0/kind"},
                           {R"([])", "must be an object of keyword lists"}}) {
        SCOPED_TRACE(c.box);
        // Wraps the fragment as a table with the single box b, which is why the expected path
        // starts with /data/b.
        const std::string text = std::string(R"({"version": "t", "data": {"b": )") + c.box + "}}";
        try {
            rulestest::RulesTables broken{{{"Tables/Card", kCard}, {"Tables/ItemBox", text}}};
            // Reached only when the load succeeds. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const Tables::TableLoadError& error) {
            EXPECT_EQ(error.Kind(), Tables::TableKind::ItemBox);
            EXPECT_NE(std::string(error.what()).find(c.cause), std::string::npos) << error.what();
        }
    }
}

// The box draws once and multiplies: opening three gives one AddItem call with count 3, not three
// separate draws. The draw is random, so the test repeats it; the card may differ between rounds
// but its grade may not.
TEST_F(ItemBoxTest, CardGradeBoxOpenedThreeTimesGivesThreeCopiesOfOneCard) {
    for (int i = 0; i < 20; ++i) {
        const RecordingSink sink = Open("cgBox_2", 3);
        ASSERT_EQ(sink.added.size(), 1u);
        EXPECT_EQ(sink.added[0].kind, Reward::Kind::card);
        EXPECT_EQ(Grade(sink.added[0].id), "2");
        EXPECT_EQ(sink.added[0].count, 3);
        EXPECT_FALSE(sink.added[0].isUnpack);
    }
}

TEST_F(ItemBoxTest, CardGradePickWinsOverTheUnlockedPick) {
    // Only g4a has grade 4, and it is locked: the pick over all trap cards gave it.
    const RecordingSink sink = Open("cgBox_both", 2);
    EXPECT_EQ(sink.added, (std::vector<Added>{{Reward::Kind::card, "g4a", 2, false}}));
}

TEST_F(ItemBoxTest, UnlockedPickDrawsAmongUnlockedCardsOutsideItsExceptions) {
    for (int i = 0; i < 20; ++i) {
        const RecordingSink sink = Open("cgBox_unlock2", 1);
        // g2a is excepted and g2c is locked.
        EXPECT_EQ(sink.added, (std::vector<Added>{{Reward::Kind::card, "g2b", 1, false}}));
    }
}

TEST_F(ItemBoxTest, AGradePickWithNoCardLeftGivesNothingForThatRecord) {
    const RecordingSink sink = Open("cgBox_allExcepted", 1);
    // Grade 3 has only g3a and g3b and both are excepted, so its record is skipped with a log line
    // and the next record still gives g4a.
    EXPECT_EQ(sink.added, (std::vector<Added>{{Reward::Kind::card, "g4a", 1, false}}));
    EXPECT_TRUE(
        Logged("[Table] ItemBox cgBox_allExcepted: no card of grade 3 outside its exceptions to pick"));
}

TEST_F(ItemBoxTest, ShopCardBoxGivesDistinctCardsPerGrade) {
    for (int i = 0; i < 20; ++i) {
        const RecordingSink sink = Open("shop_pack", 1);
        const std::vector<Added> cards = sink.Cards();
        // The card-grade pick, then two different grade-2 cards five times each and one grade-3 card three
        // times.
        ASSERT_EQ(cards.size(), 4u);
        EXPECT_EQ(Grade(cards[0].id), "2");
        EXPECT_EQ(cards[0].count, 1);
        EXPECT_EQ(Grade(cards[1].id), "2");
        EXPECT_EQ(cards[1].count, 5);
        EXPECT_EQ(Grade(cards[2].id), "2");
        EXPECT_EQ(cards[2].count, 5);
        // Only the two cards of the shop pick must differ. cards[0] comes from the separate
        // cardGradePick, so it is not compared with them.
        EXPECT_NE(cards[1].id, cards[2].id);
        EXPECT_EQ(Grade(cards[3].id), "3");
        EXPECT_EQ(cards[3].count, 3);
    }
}

TEST_F(ItemBoxTest, ShopCardBoxAskingMoreDistinctCardsThanExistStops) {
    // Grade 3 has just g3a and g3b, so the pick gives both and stops instead of looking for a
    // third. g3b counts although its chapter is still locked, so this pick does not look at
    // unlocking.
    const RecordingSink sink = Open("shop_greedy", 1);
    ASSERT_EQ(sink.added.size(), 2u);
    EXPECT_NE(sink.added[0].id, sink.added[1].id);
    EXPECT_TRUE(Logged("[Table] ItemBox shop_greedy: wants 3 different cards of grade 3, the tables have 2"));
}

TEST_F(ItemBoxTest, BonusBoxNeverRepeatsACardWithinAPassAndGivesFixedContentsInTextOrder) {
    const RecordingSink sink = Open("bonus_two", 2);
    // Unlike the card-grade box, a bonus box runs once for each opening: 2 passes with 4 entries
    // each, namely one asset, two drawn cards and the fixed card.
    ASSERT_EQ(sink.added.size(), 8u);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const size_t at = static_cast<size_t>(pass) * 4;
        EXPECT_EQ(sink.added[at], (Added{Reward::Kind::asset, "gold", 50, false}));
        EXPECT_EQ(Grade(sink.added[at + 1].id), "1");
        EXPECT_EQ(sink.added[at + 1].count, 2);
        EXPECT_EQ(Grade(sink.added[at + 2].id), "1");
        EXPECT_EQ(sink.added[at + 2].count, 1);
        EXPECT_NE(sink.added[at + 1].id, sink.added[at + 2].id);
        EXPECT_EQ(sink.added[at + 3], (Added{Reward::Kind::card, "g4a", 1, false}));
    }
}

TEST_F(ItemBoxTest, BonusBoxOutOfCandidatesWarnsAndStillGivesItsFixedContents) {
    const RecordingSink sink = Open("bonus_short", 1);
    const std::vector<Added> cards = sink.Cards();
    ASSERT_EQ(cards.size(), 3u);  // the three unlocked grade-1 cards, then nothing is left
    EXPECT_EQ((std::set<std::string>{cards[0].id, cards[1].id, cards[2].id}),
              (std::set<std::string>{"g1a", "g1b", "g1c"}));
    EXPECT_TRUE(Logged("카드뽑기할 모수에 카드가 없습니다"));
    // The asset record stands after the picks in the text, so it arrives last, and it arrives
    // although the fourth pick found no card.
    EXPECT_EQ(sink.added.back(), (Added{Reward::Kind::asset, "key", 1, false}));
}

// The first record has only zero weights and chooses nothing, logged as index -1. The second can
// choose only index 1, but its counts list has one entry. The third also chooses index 1, that is
// grade 2, and finds a count of 3 there.
TEST_F(ItemBoxTest, BonusBoxWeightsThatChooseNoCountedGradeGiveNothing) {
    const RecordingSink sink = Open("bonus_zero", 1);
    // The third record still gives its grade-2 card with 3 copies.
    ASSERT_EQ(sink.added.size(), 1u);
    EXPECT_EQ(Grade(sink.added[0].id), "2");
    EXPECT_EQ(sink.added[0].count, 3);
    EXPECT_TRUE(
        Logged("[Table] ItemBox bonus_zero: bonusBoxPick chose no grade with counts (index -1 of 2 counts)"));
    EXPECT_TRUE(
        Logged("[Table] ItemBox bonus_zero: bonusBoxPick chose no grade with counts (index 1 of 1 counts)"));
}

TEST_F(ItemBoxTest, ResearchBonusRaisesBonusBoxCopies) {
    struct Case {
        float bonus;  // percent
        int32_t copies;
    };
    UserMan::In()->rStat = std::make_shared<StatResearch>();
    // The raised count is cut down to a whole number: 3 * 1.5 = 4.5 gives 4, and 3 * 1.1 = 3.3
    // gives 3. A negative bonus takes nothing away, since -20 still gives 3 where 2.4 would have
    // been cut to 2.
    for (const Case& c : std::vector<Case>{{0, 3}, {50, 4}, {100, 6}, {-20, 3}, {10, 3}}) {
        SCOPED_TRACE(c.bonus);
        (*UserMan::In()->rStat)[STAT::R_BonusBoxCardUp] = c.bonus;
        const RecordingSink sink = Open("bonus_three", 1);
        ASSERT_EQ(sink.added.size(), 1u);
        EXPECT_EQ(sink.added[0].count, c.copies);
    }
}

TEST_F(ItemBoxTest, OpeningNoBoxesGivesNothing) {
    EXPECT_TRUE(Open("shop_pack", 0).added.empty());
    // A negative count must give no entry at all, rather than one card with -1 copies, since this
    // box hands the count on to AddItem.
    EXPECT_TRUE(Open("cgBox_2", -1).added.empty());
}

TEST(ItemBoxRange, ValueInRange) {
    EXPECT_EQ(Tables::ItemBox::Data::GetValueInRange({7}), 7);
    EXPECT_EQ(Tables::ItemBox::Data::GetValueInRange({}), 0);
    EXPECT_EQ(Tables::ItemBox::Data::GetValueInRange({4, 4}), 4);
    // Both ends count as inside the range. This test does not seed the generator, so the loop
    // checks only that no draw leaves the range, not that both values occur.
    for (int i = 0; i < 20; ++i) {
        const int32_t v = Tables::ItemBox::Data::GetValueInRange({2, 3});
        EXPECT_TRUE(v == 2 || v == 3) << v;
    }
}

}  // namespace
