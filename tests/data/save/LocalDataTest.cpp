// The save file of the 19 parts, over a matrix of files: none, good, a bad first string, an older
// file with fewer parts, a damaged part, a torn write; new-player strings and repeatable saves.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/save/LocalData.h"
#include "data/save/SaveTestFixture.h"
#include "engine/io/SaveFileFormat.h"

namespace {

using savetest::SaveTest;
using UserData::AssetKind;

// Treats the save as a list of strings: string 0 is the version and strings 1 to 19 are the parts
// in tag order. Tests save a player, change the strings or the raw bytes, open the file with a new
// LocalData, and compare the parts, the log and the record of the last open. Writing over a file
// keeps the previous one as the backup, while Remove deletes both, so the order of Write and
// Remove decides whether a backup can step in. The version is JSON text, so its quotes belong to
// the string.
const std::string kVersionString = R"("20210312 - 0001")";

// The 20 strings of a new player with the fixture's rules, in file order.
const std::vector<std::string>& NewPlayerStrings() {
    // Compared character for character with the saved strings, so a changed start amount, a new
    // member or a different member order must be carried over here.
    static const std::vector<std::string> strings = {
        kVersionString,
        R"({"version":"","deckNo":1,"stageId":"normal_1_1","viewPromotions":[]})",
        R"({"lv":1,"exp":0})",
        R"({})",
        R"({"c001":{"id":"c001","lv":1,"count":1,"totCount":1},"c002":{"id":"c002","lv":1,"count":1,"totCount":1},)"
        R"("c003":{"id":"c003","lv":1,"count":1,"totCount":1}})",
        R"({"first":{"cards":["c001","c002","c003"]},"second":{"cards":["c001","c002","c003"]}})",
        R"({"gold":500,"diamond":30,"key":5,"star":0,"pvpBoxKey":0,"trapPassPoint":0,"bluePotion":0})",
        R"({})",
        R"({"dPackage":{"products":[],"resetTs":-1},"daily":{"resetTs":-1,"products":{}},"rec":{}})",
        R"({"starPass":{},"chapterCompletes":{}})",
        R"({"progress":{"progress":{}},"playedTutorials":[],"receivedUnlockRewards":{},"receivedPresents":[],)"
        R"("bestStages":{},"midnightRec":{"recs":{},"resetTs":0}})",
        R"({"tBox":{"unlockTs":0,"rcvTs":0},"grade":1})",
        R"({})",
        R"({"termsAgree":false,"hasReview":false,"reviewRequestTs":0,"dailyStageWinCount":0})",
        R"({"map":{},"daily":{"resetTs":0,"stamp":0,"stampStep":0}})",
        R"({"myInfo":{"nickName":"","score":0,"winStack":0},)"
        R"("ranking":{"users":{},"league":"","ts":0,"leagueGroup":null,"matchingGroup":null},)"
        R"("contract":{"crews":[],"ts":0,"renewalCount":0,"expireAlertLeftCount":0},)"
        R"("pvpBox":{"openCount":0,"resetTs":0},"monsterBonus":{"monsterLvUpBonus":0},)"
        R"("weeklyTs":1709694000000,"weeklyPlayedCount":0})",
        R"({})",
        R"({"trapPass":{"hasPass":false,"normalRecvs":{},"passRecvs":{},"openTs":0,"season":0}})",
        R"({})",
        R"({"day":0,"resetTs":0})",
    };
    return strings;
}

// The order is the file order, shifted by one for the version: cards is tag 3 and string 4, asset
// is tag 5 and string 6. Tests that edit strings by number depend on it.
const std::vector<std::string> kTags = {"gameCache", "userInfo", "stages",      "cards",      "decks",
                                        "asset",     "tickets",  "shop",        "starReward", "playInfo",
                                        "bonusBox",  "trophies", "gameService", "quests",     "pvpInfo",
                                        "monsters",  "pass",     "researchs",   "attendance"};

// Holds a progressed player and the matching expectations. The values written by
// WriteProgressedSave and checked by ExpectProgressed must be changed together; they differ from
// the start data, so a part that fell back to it is noticed.
class LocalDataTest : public SaveTest {
protected:
    // A saved player with something in most parts, as the first save of the file.
    void WriteProgressedSave() {
        LocalData local;
        local.Open("UserData");
        local.asset()->Set(AssetKind::gold, 777);
        local.stages()->Set("normal_1_1", std::make_shared<UserData::Stage>(3));
        local.cards()->AddCard("c004", 2);
        local.userInfo()->lv = 4;
        local.pvpInfo()->myInfo.score = 1200;
        local.attendance()->day = 3;
        // The largest unsigned value would not survive a detour through a signed or floating-point
        // number.
        local.playInfo()->progress.Set("Kill_0_", UINT64_MAX);
        ASSERT_EQ(local.SaveAll(), SaveData::SaveResult::Saved);
    }
    void ExpectProgressed(const LocalData& local) {
        EXPECT_EQ(local.asset()->gold(), 777);
        // A failed assertion leaves this helper, not the calling test; it is here so that At is
        // not asked for a missing stage.
        ASSERT_TRUE(local.stages()->Contains("normal_1_1"));
        EXPECT_EQ(local.stages()->At("normal_1_1")->star, 3);
        EXPECT_EQ(local.cards()->GetTotalCount("c004"), 2);
        EXPECT_EQ(local.userInfo()->lv, 4);
        EXPECT_EQ(local.pvpInfo()->myInfo.score, 1200);
        EXPECT_EQ(local.attendance()->day, 3);
        EXPECT_EQ(local.playInfo()->progress.Get("Kill_0_"), UINT64_MAX);
    }
    // The strings of the progressed save, written as the only save of the file.
    std::vector<std::string> ProgressedStrings() {
        // The save also stays on disk, so a test that writes the edited strings over it turns this
        // good save into the backup unless it calls Remove first.
        WriteProgressedSave();
        return Strings();
    }
};

TEST_F(LocalDataTest, WithoutAFileANewPlayerStartsAndNothingIsWrittenYet) {
    LocalData local;
    // False means that no saved data was loaded; the parts are filled with start data all the
    // same.
    EXPECT_FALSE(local.Open("UserData"));
    EXPECT_TRUE(Logged("[UserData] Open New File - UserData"));
    // A missing file must not be handled as a damaged one, so nothing is removed or moved aside.
    EXPECT_FALSE(Logged("Remove File"));
    EXPECT_FALSE(Logged("Move Aside"));
    // Opening alone creates no file; one appears with the first SaveAll.
    EXPECT_FALSE(Store().Exists("UserData"));
    ASSERT_EQ(local.datas.Count(), 19u);
    EXPECT_EQ(local.datas.Keys(), kTags);
    for (const std::string& tag : kTags) {
        SCOPED_TRACE(tag);
        EXPECT_NE(local.PartOf(tag), nullptr);
    }
    EXPECT_EQ(local.asset()->gold(), 500);
}

TEST_F(LocalDataTest, ANewPlayersSaveHoldsTheVersionAndTheStartDataOfEveryPart) {
    LocalData local;
    local.Open("UserData");
    ASSERT_EQ(local.SaveAll(), SaveData::SaveResult::Saved);
    const std::vector<std::string> strings = Strings();
    // The sizes are asserted first because the loop indexes both lists.
    ASSERT_EQ(strings.size(), NewPlayerStrings().size());
    for (size_t i = 0; i < strings.size(); ++i) {
        // String 0 has no tag, so the tag of string i is found at i - 1.
        SCOPED_TRACE(i == 0 ? std::string("version") : kTags[i - 1]);
        EXPECT_EQ(strings[i], NewPlayerStrings()[i]);
    }
}

TEST_F(LocalDataTest, SavingTwiceWritesTheSameBytes) {
    WriteProgressedSave();
    LocalData local;
    // The first of the two saves is made from loaded data, so loading must also keep the order of
    // entries. The second would differ if saving stored a counter or a changing time.
    ASSERT_TRUE(local.Open("UserData"));
    ASSERT_EQ(local.SaveAll(), SaveData::SaveResult::Saved);
    const std::string first = Bytes("UserData");
    ASSERT_EQ(local.SaveAll(), SaveData::SaveResult::Saved);
    EXPECT_EQ(Bytes("UserData"), first);
    EXPECT_EQ(Strings().front(), kVersionString);
}

TEST_F(LocalDataTest, AGoodFileLoadsEveryPartExactly) {
    WriteProgressedSave();
    LocalData local;
    EXPECT_TRUE(local.Open("UserData"));
    EXPECT_TRUE(Logged("[UserData] Open and Load File - UserData"));
    ExpectProgressed(local);
    // Catches parts that ExpectProgressed does not look at: none of them may have fallen back to
    // start data.
    EXPECT_TRUE(local.db->LastOpen().freshParts.empty());
}

// One bad version string: first is put into the file as it stands, and logged is the version the
// log reports for it, which is empty when no text can be read from it. PrintTo makes test output
// show the case name.
struct BadVersion {
    const char* name;
    std::string first;
    std::string logged;
    friend void PrintTo(const BadVersion& value, std::ostream* out) { *out << value.name; }
};

class LocalDataVersionTest : public LocalDataTest, public ::testing::WithParamInterface<BadVersion> {};

// A first string that is not this format moves the file aside, never deletes it; with no backup a
// new player starts.
TEST_P(LocalDataVersionTest, ABadFirstStringKeepsTheFileAsideAndStartsANewPlayer) {
    std::vector<std::string> strings = ProgressedStrings();
    strings[0] = GetParam().first;
    ASSERT_EQ(Store().Write("UserData", strings), engine::SaveStatus::Ok);
    // Remove takes the backup away as well, so the next Write leaves the bad file alone on disk.
    // With the good save still there as the backup, Open would load it and return true.
    ASSERT_EQ(Store().Remove("UserData"), engine::SaveStatus::Ok);  // no backup in this case
    ASSERT_EQ(Store().Write("UserData", strings), engine::SaveStatus::Ok);

    LocalData local;
    EXPECT_FALSE(local.Open("UserData"));
    EXPECT_TRUE(
        Logged("[UserData] CheckVersion - format(20210312 - 0001) != data(" + GetParam().logged + ") "));
    EXPECT_TRUE(Logged("Move Aside File - UserData.damaged-1"));
    EXPECT_TRUE(Logged("[UserData] Open New File - UserData"));
    EXPECT_EQ(local.asset()->gold(), 500);
    // The moved file decodes to the same strings, the bad first one included, so the player's data
    // can still be read from it.
    EXPECT_EQ(engine::SaveFileFormat::Decode(Bytes("UserData.damaged-1")).strings, strings);  // kept whole
    // The original name stays free, as the new player has not been saved yet.
    EXPECT_FALSE(FileExists("UserData"));
}

// OtherVersion is readable text that does not match, so the log quotes it. The others give no
// text: an empty string, broken JSON, and a JSON number where a string is expected.
INSTANTIATE_TEST_SUITE_P(
    Matrix, LocalDataVersionTest,
    ::testing::Values(BadVersion{"OtherVersion", R"("20300101 - 0002")", "20300101 - 0002"},
                      BadVersion{"Empty", "", ""}, BadVersion{"NotJson", "{\"20210312 - 0001", ""},
                      BadVersion{"NotAText", "20210312", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalDataTest, ABadFirstStringFallsBackToAGoodBackup) {
    WriteProgressedSave();
    std::vector<std::string> later = Strings();
    // Valid JSON text, but not the expected version, so the whole file is refused even though its
    // parts are intact.
    later[0] = R"("garbage")";
    ASSERT_EQ(Store().Write("UserData", later), engine::SaveStatus::Ok);  // the good save became the backup

    LocalData local;
    // Loading from the backup counts as loading: the result is true and no new player starts.
    EXPECT_TRUE(local.Open("UserData"));
    EXPECT_TRUE(Logged("Move Aside File - UserData.damaged-1"));
    EXPECT_TRUE(Logged("[UserData] loading the backup instead"));
    ExpectProgressed(local);
}

TEST_F(LocalDataTest, AnOlderFileOfFifteenStringsKeepsItsPartsAndStartsTheRest) {
    std::vector<std::string> strings = ProgressedStrings();
    // Fifteen strings are the version and the first fourteen parts, gameCache to quests. The five
    // parts from pvpInfo on have no string.
    strings.resize(15);
    ASSERT_EQ(Store().Remove("UserData"), engine::SaveStatus::Ok);
    ASSERT_EQ(Store().Write("UserData", strings), engine::SaveStatus::Ok);

    LocalData local;
    EXPECT_TRUE(local.Open("UserData"));
    EXPECT_EQ(local.asset()->gold(), 777);
    EXPECT_EQ(local.userInfo()->lv, 4);
    EXPECT_EQ(local.cards()->GetTotalCount("c004"), 2);
    EXPECT_EQ(local.playInfo()->progress.Get("Kill_0_"), UINT64_MAX);
    // The saved score of 1200 was in a string that was cut off, so the start value 0 appears.
    EXPECT_EQ(local.pvpInfo()->myInfo.score, 0);
    EXPECT_EQ(local.attendance()->day, 0);
    const std::vector<std::string> fresh = {"pvpInfo", "monsters", "pass", "researchs", "attendance"};
    EXPECT_EQ(local.db->LastOpen().freshParts, fresh);
    for (const std::string& tag : fresh) {
        SCOPED_TRACE(tag);
        // One line for each missing part and five in total, so no part that was present is
        // reported.
        EXPECT_EQ(LinesWith("[UserData] ReadString failed! - tag:'" + tag + "'"), 1u);
        EXPECT_TRUE(Logged("[UserData] part '" + tag + "' starts with new-player data"));
    }
    EXPECT_EQ(LinesWith("ReadString failed!"), 5u);
}

TEST_F(LocalDataTest, ADamagedPartStartsFreshAloneWhenNoBackupHoldsIt) {
    std::vector<std::string> strings = ProgressedStrings();
    // The text parses as JSON but lv is not a number, so the fault shows up when the part is read,
    // not when the file is decoded.
    strings[4] = R"({"c001":{"id":"c001","lv":"high"}})";  // cards, with a value of the wrong type
    ASSERT_EQ(Store().Remove("UserData"), engine::SaveStatus::Ok);
    ASSERT_EQ(Store().Write("UserData", strings), engine::SaveStatus::Ok);

    LocalData local;
    EXPECT_TRUE(local.Open("UserData"));
    EXPECT_TRUE(Logged("[UserData] part 'cards' cannot be read: "));
    EXPECT_TRUE(Logged("[UserData] part 'cards' starts with new-player data"));
    // The part is replaced as a whole: the unreadable c001 is not merged in, and c004 is lost with
    // the rest of the string.
    EXPECT_EQ(local.cards()->Count(), 3u);  // the start cards
    EXPECT_FALSE(local.cards()->IsHave("c004"));
    EXPECT_EQ(local.asset()->gold(), 777);
    EXPECT_EQ(local.db->LastOpen().freshParts, std::vector<std::string>{"cards"});
}

TEST_F(LocalDataTest, ADamagedPartIsTakenFromTheBackupWhenItHoldsIt) {
    WriteProgressedSave();
    std::vector<std::string> later = Strings();
    later[4] = "{\"c001\":";  // cut short
    // Gold 900 differs from the backup's 777, which shows which file each part came from: cards
    // from the backup, asset from the newer file.
    later[6] = R"({"gold":900})";
    ASSERT_EQ(Store().Write("UserData", later), engine::SaveStatus::Ok);

    LocalData local;
    EXPECT_TRUE(local.Open("UserData"));
    EXPECT_TRUE(Logged("[UserData] part 'cards' was taken from the backup"));
    EXPECT_EQ(local.cards()->GetTotalCount("c004"), 2);
    EXPECT_EQ(local.asset()->gold(), 900);  // the newer file's other parts
    EXPECT_EQ(local.db->LastOpen().partsFromBackup, std::vector<std::string>{"cards"});
    // A part rescued from the backup is not also listed as fresh.
    EXPECT_TRUE(local.db->LastOpen().freshParts.empty());
}

TEST_F(LocalDataTest, ATornSaveFileLeavesTheBackupToLoadAndIsKeptAside) {
    WriteProgressedSave();
    {
        LocalData newer;
        ASSERT_TRUE(newer.Open("UserData"));
        newer.asset()->Set(AssetKind::gold, 1000);
        // Gold 1000 is in the newest file and 777 in the backup, so the amount tells which of the
        // two was loaded.
        ASSERT_EQ(newer.SaveAll(), SaveData::SaveResult::Saved);  // the first save is now the backup
    }
    const std::string whole = Bytes("UserData");
    // Half of the bytes cannot be decoded as a whole file, so here the backup replaces the entire
    // file and not single parts.
    WriteBytes("UserData", whole.substr(0, whole.size() / 2));

    LocalData local;
    EXPECT_TRUE(local.Open("UserData"));
    EXPECT_EQ(local.db->LastOpen().source, engine::SaveReadState::BackupUsed);
    EXPECT_EQ(local.db->LastOpen().movedAside, "UserData.damaged-1");
    // Gold is back at 777, so the change to 1000 is lost with the torn file.
    ExpectProgressed(local);
    EXPECT_TRUE(FileExists("UserData.damaged-1"));

    // The next save writes a whole file again; the backup is not pushed out by the torn one.
    ASSERT_EQ(local.SaveAll(), SaveData::SaveResult::Saved);
    // The loaded player was saved unchanged, so the new file and the surviving backup hold the
    // same asset string. Had the torn file been rotated in, the backup could not match.
    EXPECT_EQ(Store().OpenBackupReader("UserData").Strings()[6], Strings()[6]);
}

TEST_F(LocalDataTest, CountsAtTheTopOfTheirRangeSurviveExactly) {
    LocalData local;
    local.Open("UserData");
    local.playInfo()->progress.Set("Kill_0_", UINT64_MAX);
    // 2^63 + 1 is above the signed 64-bit range and needs 64 bits of precision; a double would
    // round it to 2^63.
    local.playInfo()->progress.Set("Stage_0_normal_1_1", (uint64_t{1} << 63) + 1);
    local.asset()->Set(AssetKind::gold, INT32_MIN);
    local.gameService()->reviewRequestTs = INT64_MIN;
    ASSERT_EQ(local.SaveAll(), SaveData::SaveResult::Saved);
    // String 10 is playInfo. The number must be written with all its unsigned digits, not as -1 or
    // in exponent form.
    EXPECT_NE(Strings()[10].find(R"("Kill_0_":18446744073709551615)"), std::string::npos);

    LocalData loaded;
    ASSERT_TRUE(loaded.Open("UserData"));
    EXPECT_EQ(loaded.playInfo()->progress.Get("Kill_0_"), UINT64_MAX);
    EXPECT_EQ(loaded.playInfo()->progress.Get("Stage_0_normal_1_1"), (uint64_t{1} << 63) + 1);
    EXPECT_EQ(loaded.asset()->gold(), INT32_MIN);
    EXPECT_EQ(loaded.gameService()->reviewRequestTs, INT64_MIN);
}

TEST_F(LocalDataTest, MembersAFileLacksKeepTheirStartValuesAndUnknownOnesAreIgnored) {
    std::vector<std::string> strings = ProgressedStrings();
    // The unknown member holds a nested object and array, so the reader has to skip a whole value,
    // not just a name.
    strings[1] = R"({"deckNo":2,"extra":{"a":[1,2]}})";  // gameCache without stageId or version
    ASSERT_EQ(Store().Remove("UserData"), engine::SaveStatus::Ok);
    ASSERT_EQ(Store().Write("UserData", strings), engine::SaveStatus::Ok);

    LocalData local;
    ASSERT_TRUE(local.Open("UserData"));
    EXPECT_EQ(local.gameCache()->deckNo, 2);
    EXPECT_EQ(local.gameCache()->stageId, "normal_1_1");
    EXPECT_EQ(local.gameCache()->version, "");
    // Absent members do not make the part fresh; deckNo 2 is kept beside the start values.
    EXPECT_TRUE(local.db->LastOpen().freshParts.empty());
}

TEST_F(LocalDataTest, ResetDataDeletesTheFileAndItsBackupAndANewOpenStartsOver) {
    WriteProgressedSave();
    // The second save turns the first into the backup, so there are two files to delete.
    WriteProgressedSave();
    LocalData local;
    ASSERT_TRUE(local.Open("UserData"));
    local.RemoveData("UserData");
    // The database object is released too, so Open has to run again before the next save.
    EXPECT_EQ(local.db, nullptr);
    EXPECT_FALSE(Store().Exists("UserData"));
    // False also shows that the backup is gone, since a remaining one would have been loaded.
    EXPECT_FALSE(local.Open("UserData"));
    EXPECT_EQ(local.asset()->gold(), 500);
}

TEST_F(LocalDataTest, RemoveDataDeletesOnlyPlainFilesOfTheDataFolder) {
    WriteProgressedSave();
    // A file beside the data folder, named after it so that parallel runs never share it.
    const std::string victim = harness.DataDir().filename().string() + "-victim";
    const std::filesystem::path outside = harness.DataDir().parent_path() / victim;
    // The relative name puts this file one level above the data folder, where RemoveData must not
    // reach.
    WriteBytes("../" + victim, "keep me");
    ASSERT_TRUE(std::filesystem::exists(outside));

    LocalData local;
    // The names cover a path to the parent, the parent itself, a subfolder, an absolute path and
    // an empty name.
    for (const std::string& name :
         {"../" + victim, std::string(".."), std::string("sub/UserData"), outside.string(), std::string()}) {
        SCOPED_TRACE(name);
        // Each name must produce its own refusal line, so the log starts empty every time.
        harness.LogLines().Clear();
        local.RemoveData(name);
        EXPECT_TRUE(Logged("RemoveData refused a name that is not a plain file name"));
    }
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(Store().Exists("UserData"));
    // The plain name still works after the refusals, so the check does not block ordinary use.
    local.RemoveData("UserData");
    EXPECT_FALSE(Store().Exists("UserData"));
    // The file is outside the data folder, so the test deletes it itself.
    std::filesystem::remove(outside);
}

TEST_F(LocalDataTest, ResetAllDataGivesEveryPartItsStartData) {
    WriteProgressedSave();
    LocalData local;
    // Loading the progressed player first means the reset has to overwrite real values in the
    // parts.
    ASSERT_TRUE(local.Open("UserData"));
    local.ResetAllData();
    ASSERT_EQ(local.SaveAll(), SaveData::SaveResult::Saved);
    std::vector<std::string> strings = Strings();
    std::vector<std::string> expected = NewPlayerStrings();
    // pvpInfo's weekly period restarts at the clock's now: compared by the golden test, skipped here.
    EXPECT_EQ(strings.size(), expected.size());
    for (size_t i = 0; i < strings.size(); ++i) {
        // String 15 is pvpInfo, tag 14.
        if (i == 15) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(strings[i], expected[i]);
    }
}

}  // namespace
