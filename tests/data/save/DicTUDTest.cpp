// The keyed saved parts: Import of nothing gives start data, Copy shares the records, and the JSON
// is one member per entry in order.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "data/save/Cards.h"
#include "data/save/DicIntUD.h"
#include "data/save/Monster.h"
#include "data/save/SaveTestFixture.h"
#include "data/save/Stage.h"
#include "data/save/Tickets.h"

namespace {

using savetest::SaveTest;
using DicTUDTest = SaveTest;

// Checks the behaviour keyed parts have in common, using cards, stages, monsters, tickets and a
// count map as examples. Import of null replaces the contents: c005 disappears, c001 drops from
// nine copies to its starting one, and stages, which have no start data, end up empty.
TEST_F(DicTUDTest, ImportOfNothingGivesExactlyTheStartData) {
    UserData::Cards cards;
    cards.AddCard("c005", 4);
    cards.AddCard("c001", 9);
    cards.Import(nullptr);
    EXPECT_EQ(cards.ToJson(true).dump(), R"({"c001":{"id":"c001","lv":1,"count":1,"totCount":1},)"
                                         R"("c002":{"id":"c002","lv":1,"count":1,"totCount":1},)"
                                         R"("c003":{"id":"c003","lv":1,"count":1,"totCount":1}})");

    UserData::Stages stages;
    stages.Set("normal_1_1", std::make_shared<UserData::Stage>(3));
    stages.Import(nullptr);
    EXPECT_TRUE(stages.Empty());
}

TEST_F(DicTUDTest, ACopyHoldsTheSameRecordsButItsOwnEntries) {
    UserData::Cards source;
    source.AddCard("c001", 2);
    UserData::Cards copy;
    copy.AddCard("c004", 1);
    // Copy drops c004 first, then takes over the pointers, so a level changed through one part
    // shows in the other. Adding or removing an entry stays local, and the copy keeps its record
    // alive after the source removes it.
    copy.Copy(source);
    ASSERT_EQ(copy.Count(), 1u);

    copy.At("c001")->lv = 7;
    EXPECT_EQ(source.GetLv("c001"), 7);  // one record, seen through both

    copy.AddCard("c002", 1);
    source.Remove("c001");
    EXPECT_FALSE(source.IsHave("c002"));
    EXPECT_TRUE(copy.IsHave("c001"));
}

TEST_F(DicTUDTest, CopyRefusesAPartOfAnotherClassAndKeepsItsEntries) {
    UserData::Cards cards;
    cards.AddCard("c001", 1);
    UserData::Stages stages;
    // The class is checked before anything is cleared, so the refused copy loses no entries.
    EXPECT_THROW(cards.Copy(stages), std::invalid_argument);
    EXPECT_TRUE(cards.IsHave("c001"));
    // Clearing the target first would empty the source too, so copying onto itself must leave the
    // entries alone.
    cards.Copy(cards);  // itself: nothing to do
    EXPECT_TRUE(cards.IsHave("c001"));
}

TEST_F(DicTUDTest, MissingRecordsReadAsTheirPartsDefault) {
    UserData::Cards cards;
    EXPECT_EQ(cards.Get("c001"), nullptr);
    EXPECT_EQ(cards.GetLv("c001"), 1);
    EXPECT_EQ(cards.GetTotalCount("c001"), 0);
    UserData::Monsters monsters;
    EXPECT_EQ(monsters.Get("m01"), nullptr);

    UserData::Tickets tickets;
    // Unlike Get, indexing tickets creates the missing record and fills in its kind; the JSON
    // below shows the new entry.
    UserData::Ticket& energy = tickets[UserData::TicketKind::energy];
    EXPECT_EQ(energy.kind, "energy");
    EXPECT_EQ(tickets.ToJson(true).dump(), R"({"energy":{"kind":"energy","ts":0,"tc":0,"ac":0,"bc":0}})");
}

TEST_F(DicTUDTest, ACountMapPartImportsAndCopiesItsCounts) {
    UserData::DicIntUD counts;
    counts.AddVal("a", 2);
    UserData::DicIntUD copy;
    copy.AddVal("b", 1);
    copy.Copy(counts);
    EXPECT_EQ(copy.ToJson(true).dump(), R"({"a":2})");
    copy.Import(nullptr);
    EXPECT_TRUE(copy.Empty());
    std::string error;
    ASSERT_TRUE(copy.FromJson(R"({"x":-3,"y":4})", &error)) << error;
    EXPECT_EQ(copy.Get("x"), -3);
}

TEST_F(DicTUDTest, ReadingKeepsFileOrderAndTheLastOfARepeatedName) {
    UserData::Stages stages;
    std::string error;
    ASSERT_TRUE(stages.FromJson(
        R"({"normal_1_2":{"star":1},"normal_1_1":{"star":2},"normal_1_2":{"star":3}})", &error))
        << error;
    // A repeated name keeps its first position but takes its last value, star 3.
    EXPECT_EQ(stages.Keys(), (std::vector<std::string>{"normal_1_2", "normal_1_1"}));
    EXPECT_EQ(stages.At("normal_1_2")->star, 3);
}

TEST_F(DicTUDTest, AFailedReadKeepsWhatThePartHeld) {
    UserData::Stages stages;
    stages.Set("normal_1_1", std::make_shared<UserData::Stage>(2));
    std::string error;
    // The first text is valid JSON with a wrong member type, the next two are valid but no object,
    // and the last two are not JSON. The text null is an error here, whereas Import of a null
    // pointer gives start data.
    for (const char* text : {R"({"normal_1_2":{"star":"three"}})", "[1]", "null", "{", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(stages.FromJson(text, &error));
        EXPECT_FALSE(error.empty());
        ASSERT_EQ(stages.Count(), 1u);
        EXPECT_EQ(stages.At("normal_1_1")->star, 2);
    }
}

}  // namespace
