// The shared constants: the event names that differ from their members, names that must stay
// distinct, and the limits.
#include "data/tables/Constant.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Pins the shared constants to literal values, so a change to one of those listed has to be made
// here as well. Event names get two checks: a table pairs chosen members with their exact text,
// and a count over E::All shows how many of the texts are distinct. Products and limits are
// compared one by one.
TEST(ConstantTest, EventNames) {
    using E = Constant::Event;
    const std::pair<const char*, const char*> renamed[] = {
        {E::SetStageStartButton, "StageStart"},
        {E::MonsterDie, "OnMonsterDie"},
        {E::CardRemoved, "OnCardRemoved"},
        {E::BuildCard, "OnBuildCard"},
        {E::MergeCard, "OnMergeCard"},
        {E::RemoveUnit, "removeUnit"},
        {E::WaveOver, "WaveClear"},
        {E::RefreshLobby, "RefreshLobbyRoot"},
        {E::CardControlState, "CardDragStateChange"},
        {E::TrapSelected, "TouchTrap"},
        {E::MIDNIGHT, "MidNight"},
        {E::CHANGE_LANGUAGE, "ChangeLanguage"},
        {E::DAILY_QUEST_SLOT_RECEIVED, "DAILY_QUEST_RECEIVED"},
        {E::DAILY_QUEST_SLOT_BECOME_RECEIVABLE, "DAILY_QUEST_SLOT_STATE_CHANGED"},
        {E::PROMOTION_PACKAGE_PURCHASED, "PROMOTION_PURCHASED"},
        {E::REFRESH_TRAP_PASS, "RefreshTrapPass"},
        {E::DAILY_QUEST_STEP_REWRAD_RECEIVED, "DAILY_QUEST_STEP_REWRAD_RECEIVED"},
    };
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char pointers would compare
    // addresses.
    for (const auto& [value, expected] : renamed)
        EXPECT_STREQ(value, expected);
    EXPECT_STREQ(E::WaveOver, E::WaveClear);

    // Every other name is distinct, so no two events meet by accident.
    std::set<std::string> names(E::All.begin(), E::All.end());
    EXPECT_EQ(E::All.size(), 61u);
    // The 61 names give 60 distinct texts because WaveOver and WaveClear share one. A new event
    // must raise both counts by one; if only the first rises, its text repeats that of another
    // event.
    EXPECT_EQ(names.size(), 60u);
}

TEST(ConstantTest, ProductsAndLimits) {
    EXPECT_STREQ(Constant::Product::AD_REMOVE_PACK, "adRemovePack");
    EXPECT_STREQ(Constant::Product::DailyFreePack, "dailyFreePack");
    EXPECT_STREQ(Constant::Product::FreeCardBox, "cardBoxFree001");
    EXPECT_EQ(Constant::Rule::MAX_DECK_CARD_COUNT, 8);
    EXPECT_EQ(Constant::Rule::MAX_MERGE_LV, 3);
    EXPECT_EQ(Constant::Rule::MAX_CARD_GRADE, 4);
    EXPECT_EQ(Constant::Rule::MAX_STAR_COUNT, 3);
    EXPECT_EQ(Constant::Rule::MAX_PVP_CREW, 4);
    EXPECT_EQ(Constant::Rule::MAX_PVP_BUFF_TOKEN, 3);
    EXPECT_EQ(Constant::Rule::TRAP_PASS_TERM, 3);
    EXPECT_EQ(Constant::Rule::ATTENDANCE_REWARD_MAX_DAY, 7);
    EXPECT_STREQ(Constant::STRING::UNKNOWN, "???");
    EXPECT_FLOAT_EQ(Constant::Test::TestMonsterMoveOffset, 1.0f);
}

}  // namespace
