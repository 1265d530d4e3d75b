// The cloud copy: one JSON object of the 19 parts without null members, its round trip through a
// detached set, a copy that lacks parts, and bad copies that must leave the live parts untouched.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "data/save/LocalData.h"
#include "data/save/SaveTestFixture.h"
#include "data/save/UserDataCore.h"

namespace {

using savetest::SaveTest;
using UserData::AssetKind;
using UserData::UserDataCore;

// Exports the live parts as one JSON text, reads such texts back into a detached set or over the
// live parts, and compares the results. The constructor fills several parts with values unlike the
// defaults and saves them, so the tests can look at live parts, save file and cloud text side by
// side. An accepted import first keeps the old save under BeforeCloudFileName. A refused one
// throws std::invalid_argument, and LiveStrings taken before and after must then be equal.
class UserDataCoreTest : public SaveTest {
protected:
    // The closing SaveAll matters: the tests that call Strings() read these values from the file,
    // not from the live parts.
    UserDataCoreTest() {
        local.Open("UserData");
        local.asset()->Set(AssetKind::gold, 1234);
        local.stages()->Set("normal_1_2", std::make_shared<UserData::Stage>(2));
        local.cards()->AddCard("c004", 3);
        local.userInfo()->lv = 9;
        local.pvpInfo()->ranking.leagueGroup = "g1";
        // The crew's second member is left empty on purpose: it becomes a null in the file and
        // must be missing from the cloud copy.
        local.pvpInfo()->contract.crews.push_back(UserData::Crew{"m01", std::nullopt, 0});
        // 18446744073709551614 is far above 2^53, so a round trip that went through a double would
        // change it and the text comparison would notice.
        local.playInfo()->progress.Set("Stage_1_normal_1_2", UINT64_MAX - 1);
        local.starReward()->starPass.Set(3, true);
        local.SaveAll();
    }
    // Every live part's file string, to compare before and after.
    std::vector<std::string> LiveStrings() const {
        // The strings follow the order of datas, so two results can be compared element by
        // element.
        std::vector<std::string> strings;
        for (const auto& [tag, part] : local.datas)
            strings.push_back(SaveData::ToJson(*part));
        return strings;
    }

    LocalData local;
};

TEST_F(UserDataCoreTest, TheCloudCopyLeavesNullMembersOutWhereTheFileWritesThem) {
    const std::string cloud = local.ToJson();
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix: gameCache has to be the first part.
    EXPECT_EQ(cloud.rfind(R"({"gameCache":{"version":"","deckNo":1,)", 0), 0u);
    EXPECT_EQ(cloud.find("\"version\":\"20210312"), std::string::npos);  // no version member
    EXPECT_NE(cloud.find(R"("ranking":{"users":{},"league":"","ts":0,"leagueGroup":"g1"},)"),
              std::string::npos);
    EXPECT_NE(cloud.find(R"("crews":[{"monsterId":"m01","buffCount":0}])"), std::string::npos);
    // In the save file each part is a string of its own, and index 15 is the one with the PVP
    // data. Here the null members are written out.
    const std::string file = Strings()[15];
    EXPECT_NE(file.find(R"("leagueGroup":"g1","matchingGroup":null)"), std::string::npos);
    EXPECT_NE(file.find(R"({"monsterId":"m01","buffKind":null,"buffCount":0})"), std::string::npos);
}

TEST_F(UserDataCoreTest, ADetachedSetReadBackHoldsWhatTheLivePartsHold) {
    std::unique_ptr<UserDataCore> core = UserDataCore::FromJsonToCore(local.ToJson());
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->userInfo()->lv, 9);
    EXPECT_EQ(core->stages()->At("normal_1_2")->star, 2);
    EXPECT_EQ(core->asset()->gold(), 1234);
    // Comparing the whole texts also covers the parts not checked singly above, such as the
    // progress counts and the star pass.
    EXPECT_EQ(UserDataCore::ToJson(*core), local.ToJson());
    // An empty text gives a null pointer, not an exception.
    EXPECT_EQ(UserDataCore::FromJsonToCore(""), nullptr);
}

TEST_F(UserDataCoreTest, ACloudCopyLackingPartsLeavesThoseLivePartsAsTheyWere) {
    local.FromJson(R"({"asset":{"gold":5,"diamond":6},"userInfo":{"lv":2,"exp":10}})");
    EXPECT_EQ(local.asset()->gold(), 5);
    EXPECT_EQ(local.asset()->key(), 0);  // the copy's asset part replaces the whole part
    EXPECT_EQ(local.userInfo()->exp, 10);
    EXPECT_EQ(local.cards()->GetTotalCount("c004"), 3);
    EXPECT_EQ(local.stages()->At("normal_1_2")->star, 2);
}

TEST_F(UserDataCoreTest, TheLocalSaveIsKeptBeforeACloudCopyReplacesIt) {
    const std::vector<std::string> before = Strings();
    local.FromJson(R"({"asset":{"gold":5}})");
    EXPECT_EQ(Strings(local.BeforeCloudFileName()), before);
    // This save writes the imported gold of 5 to the main file, while the kept copy must still
    // hold the state from before the import.
    ASSERT_EQ(local.SaveAll(), SaveData::SaveResult::Saved);
    EXPECT_EQ(Strings(local.BeforeCloudFileName()), before);  // later saves do not push it out
}

struct BadCopy {
    const char* name;
    std::string json;
    std::string reason;
    // GoogleTest finds this function through argument-dependent lookup and prints the case's short
    // name instead of its raw contents.
    friend void PrintTo(const BadCopy& value, std::ostream* out) { *out << value.name; }
};

// The base fixture already derives from Test, so only the parameter interface is added. Each case
// gets a new fixture with freshly filled parts.
class UserDataCoreBadCopyTest : public UserDataCoreTest, public ::testing::WithParamInterface<BadCopy> {};

// The copies fail at different stages: as JSON, in their shape, in a member's type or range, or
// against the tables and deck pages. For OutOfRange, 4294967296 is 2^32, one more than 32 bits can
// hold.
TEST_P(UserDataCoreBadCopyTest, IsRefusedWholeAndChangesNothing) {
    const std::vector<std::string> before = LiveStrings();
    try {
        local.FromJson(GetParam().json);
        // FAIL records the failure and returns from the test, so an accepted copy never reaches
        // the comparison below.
        FAIL() << "the copy was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(LiveStrings(), before);
    // No kept save may appear either, so a copy has to be judged in full before the old save is
    // put aside.
    EXPECT_FALSE(FileExists(local.BeforeCloudFileName()));
}

// Each copy starts with a good part, so a half-applied import would show.
INSTANTIATE_TEST_SUITE_P(
    Matrix, UserDataCoreBadCopyTest,
    ::testing::Values(
        BadCopy{"NotJson", R"({"asset":{"gold":1},)", "no JSON"},
        BadCopy{"NotAnObject", R"([{"asset":{"gold":1}}])", "not an object of parts"},
        BadCopy{"UnknownTag", R"({"asset":{"gold":1},"wallet":{}})", "names no saved part 'wallet'"},
        BadCopy{"PartNotAnObject", R"({"asset":{"gold":1},"cards":[]})", "'cards' is a list, not an object"},
        BadCopy{"WrongType", R"({"asset":{"gold":1},"userInfo":{"lv":"ten"}})", "'userInfo' cannot be read"},
        BadCopy{"OutOfRange", R"({"asset":{"gold":1},"userInfo":{"lv":4294967296}})",
                "'userInfo' cannot be read"},
        BadCopy{"UnknownCard", R"({"asset":{"gold":1},"cards":{"c999":{"id":"c999"}}})",
                "unknown card id 'c999'"},
        BadCopy{"UnknownStage", R"({"asset":{"gold":1},"stages":{"hell_9_9":{"star":3}}})",
                "unknown stage id 'hell_9_9'"},
        BadCopy{"DeckCardUnknown", R"({"asset":{"gold":1},"decks":{"first":{"cards":["c001","zz"]}}})",
                "unknown card id 'zz'"},
        BadCopy{"DeckPageMissing", R"({"asset":{"gold":1},"gameCache":{"deckNo":4}})",
                "deck page 4 does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
