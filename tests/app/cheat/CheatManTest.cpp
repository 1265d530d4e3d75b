// The developer cheats over the save: clearing a chapter twice, clearing up to the tutorial stage
// with its present, the player level at the top, every slot kind that works now and what it leaves
// in the saved file, and the kinds that wait for the PVP mode, the trap pass and the research screen.
#include "app/cheat/CheatMan.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/cheat/CheatTestWorld.h"
#include "data/save/UserLvRows.h"
#include "data/tables/Card.h"
#include "data/tables/Chapter.h"
#include "data/tables/Research.h"
#include "data/tables/Rules.h"
#include "data/tables/Stage.h"
#include "data/tables/TrapPass.h"
#include "data/tables/Tutorial.h"
#include "data/tables/Unlock.h"
#include "engine/ui/Button.h"
#include "foundation/Port.h"
#include "progression/Pop_UserLevelUp.h"

namespace {

using cheattest::CheatWorld;
using UserData::AssetKind;
using UserData::TicketKind;

// Stage ids of this chapter start with this text, as in "normal_1_1".
constexpr const char* kChapter = "normal_1";

int32_t Asset(LocalData& save, AssetKind kind) {
    return save.asset()->Get(kind);
}

// Takes the ids from the table rather than a fixed list, so the expected star and stage counts
// follow the data when the chapter grows or shrinks.
std::vector<std::string> ChapterStages() {
    std::vector<std::string> ids;
    for (const Tables::Stage::Data* row : Tables::Stage::GetStagesInChapter(kChapter, false)) ids.push_back(row->id);
    return ids;
}

class CheatManTest : public CheatWorld {
protected:
    // Presses a pooled cheat slot of that kind and value, as the popups' buttons do.
    void Press(CheatKind kind, int32_t value) {
        // An ASSERT that fails in here leaves only this helper, not the calling test, which then
        // goes on with its own checks.
        UI::UISlotCheat* slot = UI::UISlotCheat::Generate(kind, "test", nullptr, nullptr);
        ASSERT_NE(slot, nullptr);
        // Set after Generate and before Press, so that the button acts with the value of the case.
        slot->cheatValue = value;
        ASSERT_TRUE(slot->button->Press());
        slot->Recycle();
    }
    // The chapter cheats take no chapter argument, so a stage of the chapter has to be selected in
    // the cache data before they run.
    static void SelectChapterOne() { UserDataMan::cacheData()->stageId = std::string(kChapter) + "_1"; }
};

TEST_F(CheatManTest, ClearingTheChapterWithThreeStarsTwiceAddsNoStarsTheSecondTime) {
    SelectChapterOne();
    const std::vector<std::string> stages = ChapterStages();
    // Guards the indexing of stages[1] below.
    ASSERT_GE(stages.size(), 3u);
    // One stage already has a star: only the two it lacks are gained.
    UserDataMan::StageClear(stages[1], 0, 1);
    // Read after the single star was given, so that star is already part of the starting total.
    const int32_t before = Asset(Save(), AssetKind::star);

    Cheats().ClearAllStageInChapter(3);
    // Three stars for each stage less the one already held: a chapter of 10 stages would gain 29.
    const int32_t gained = static_cast<int32_t>(stages.size()) * 3 - 1;
    EXPECT_EQ(Asset(Save(), AssetKind::star), before + gained);
    for (const std::string& id : stages) EXPECT_EQ(Save().stages()->GetStarCount(id), 3) << id;
    // A null entry means the stage was never cleared, which differs from being cleared with no
    // stars.
    EXPECT_EQ(Save().stages()->GetStage(Tables::Stage::GenTutorialStageId()), nullptr) << "the tutorial stage is left out";

    // All stages already hold three stars, so the total must stay at before + gained, while the
    // win counts still go up.
    Cheats().ClearAllStageInChapter(3);
    OpenSave();  // what the file holds
    EXPECT_EQ(Asset(Save(), AssetKind::star), before + gained);
    for (const std::string& id : stages) EXPECT_EQ(Save().stages()->GetStarCount(id), 3) << id;
    // Each run still counts one more win of every stage.
    EXPECT_EQ(Save().playInfo()->progress.Get("Stage", 1, stages[0]), 2u);
}

TEST_F(CheatManTest, ClearingUpToStageZeroClearsOnlyTheTutorialStageAndStillGrantsItsPresent) {
    const std::string tutorial = Tables::Stage::GenTutorialStageId();
    const int32_t diamonds = Asset(Save(), AssetKind::diamond);

    // Zero lies below the first numbered stage, so stage 1 must stay without an entry while the
    // tutorial stage is still cleared.
    Cheats().ClearStageUntil(0);
    OpenSave();
    ASSERT_NE(Save().stages()->GetStage(tutorial), nullptr);
    EXPECT_EQ(Save().stages()->GetStage(Tables::Stage::GenId(kChapter, 1)), nullptr);
    EXPECT_TRUE(Save().playInfo()->IsReceivedPresent("present_tutorial"));
    EXPECT_EQ(Asset(Save(), AssetKind::diamond), diamonds + 100);
    // The tutorials of the tutorial stage are played, the next stage's are not.
    for (const auto& [id, row] : Tables::Tutorial::Db().data) {
        // Names the tutorial row in the message when a check inside the loop fails.
        SCOPED_TRACE(id);
        // One comparison covers both directions: a row aimed at the tutorial stage must be played,
        // and a row with another target must not be.
        EXPECT_EQ(Save().playInfo()->IsPlayedTutorial(id), row.condi.target == tutorial);
    }

    // Again: the present is not given twice.
    Cheats().ClearStageUntil(0);
    // Still one present of 100 above the start; a second grant would show as 200.
    EXPECT_EQ(Asset(Save(), AssetKind::diamond), diamonds + 100);

    // Further on, the stages up to the number get one star each.
    Cheats().ClearStageUntil(2);
    EXPECT_EQ(Save().stages()->GetStarCount(Tables::Stage::GenId(kChapter, 1)), 1);
    EXPECT_EQ(Save().stages()->GetStarCount(Tables::Stage::GenId(kChapter, 2)), 1);
    // Stage 3 is the first one past the limit of 2, so it shows that the limit itself is included
    // and nothing beyond it is touched.
    EXPECT_EQ(Save().stages()->GetStage(Tables::Stage::GenId(kChapter, 3)), nullptr);
}

TEST_F(CheatManTest, RaisingTheLevelNearTheTopStopsAtTheTopAndShowsTheTopLevel) {
    const int32_t top = *UserData::UserLvRows::GetMaxLv();
    // Two levels below the top, so adding 5 would overshoot by 3 if the cheat did not stop there.
    Save().userInfo()->lv = top - 2;

    Cheats().AddUserLv(5);
    OpenSave();
    EXPECT_EQ(Save().userInfo()->lv, top);
    // The cast gives null both for no open popup and for a screen of another type, so the ASSERT
    // below covers the two cases.
    auto* levelUp = dynamic_cast<uitest::ProbeScreen*>(Top(UIID::Pop_UserLevelUp));
    ASSERT_NE(levelUp, nullptr);
    const auto* shown = dynamic_cast<const UI::Pop_UserLevelUp::Data*>(levelUp->lastParam.get());
    ASSERT_NE(shown, nullptr);
    // The popup must report the level before the cheat and the level really reached, not the
    // requested top + 3.
    EXPECT_EQ(shown->beforeLv, top - 2);
    EXPECT_EQ(shown->lv, top);
    // Closed here so that the null check further down proves the second call opened no popup of
    // its own.
    levelUp->Close();

    // At the top only the alert tells so.
    Cheats().AddUserLv(5);
    EXPECT_EQ(Save().userInfo()->lv, top);
    EXPECT_EQ(Top(UIID::Pop_UserLevelUp), nullptr);
    EXPECT_TRUE(Logged("이미 최대 레벨 + " + std::to_string(top)));
}

// Every kind that works now, pressed on a fresh save, and what the saved file then holds.
TEST_F(CheatManTest, EachWorkingSlotKindLeavesItsEffectInTheSavedFile) {
    using Read = std::function<int64_t(LocalData&)>;
    using Prep = std::function<void(LocalData&)>;
    // One row of the table: prep shapes the fresh save, read takes a number from it, the slot is
    // pressed with value, and expect turns the number read before the press into the one required
    // afterwards.
    struct Case {
        CheatKind kind;
        int32_t value;
        Read read;
        std::function<int64_t(int64_t before)> expect;
        Prep prep = nullptr;
    };
    // The kind is captured by value because the returned reader is stored in the table and runs
    // long after this call has ended.
    const auto asset = [](AssetKind kind) { return Read([kind](LocalData& s) { return Asset(s, kind); }); };
    // plus is for cheats that change an amount relative to the start, is for those that end at a
    // fixed number whatever was there before.
    const auto plus = [](int64_t n) { return [n](int64_t before) { return before + n; }; };
    const auto is = [](int64_t n) { return [n](int64_t) { return n; }; };
    const auto energy = Read([](LocalData& s) { return (*s.tickets())[TicketKind::energy].CalcTotalCount(0); });
    // Some readers in the table capture this string and unlockKey by reference, so both must
    // outlive the cases.
    const std::string firstCard = Tables::Rules::Db().data.initCards.front();
    const auto chapterStars = Read([](LocalData& s) { return s.stages()->GetTotalStarCountInChapter(kChapter); });
    const int64_t chapterSize = static_cast<int64_t>(ChapterStages().size());
    const Tables::Unlock::Data& firstUnlock = Tables::Unlock::Db().data.begin()->second;
    const CondiKey unlockKey = firstUnlock.condi.GetKey();
    // If three unlock rows match the first row's key, the cheat must raise that one progress
    // counter by 3, not by 1.
    int64_t rowsOnKey = 0;  // each row counts once on its key, and rows may share one
    for (const auto& [id, row] : Tables::Unlock::Db().data) rowsOnKey += row.condi.IsRight(unlockKey) ? 1 : 0;

    // Resets whose target could already be empty get a prep that gives them something to clear,
    // such as level 5 for ResetUserLv, which must end at 1. For ResetAll the prep adds 999 gold
    // before the first reading, so plus(-999) means back to the fresh amount. Where the expected
    // result does not depend on the value, as in ResetGold, the row passes 100. The None row
    // checks that gold stays as it is.
    const std::vector<Case> cases = {
        {CheatKind::AddGold, 100, asset(AssetKind::gold), plus(100)},
        {CheatKind::AddDiamond, 50, asset(AssetKind::diamond), plus(50)},
        {CheatKind::AddFlask, 7, asset(AssetKind::bluePotion), plus(7)},
        {CheatKind::AddStar, 9, asset(AssetKind::star), plus(9)},
        {CheatKind::AddKey, 3, asset(AssetKind::key), plus(3)},
        {CheatKind::AddPvpBoxKey, 2, asset(AssetKind::pvpBoxKey), plus(2)},
        {CheatKind::TrapPassPointUp, 30, asset(AssetKind::trapPassPoint), plus(30)},
        {CheatKind::AddAllCard, 10, [&](LocalData& s) { return s.cards()->GetCount(firstCard); }, plus(10)},
        {CheatKind::AddAllCardLv, 1, [&](LocalData& s) { return s.cards()->GetLv(firstCard); }, plus(1)},
        {CheatKind::AddUserLv, 2, [](LocalData& s) { return s.userInfo()->lv; }, plus(2)},
        {CheatKind::ResetUserLv, 100, [](LocalData& s) { return s.userInfo()->lv; }, is(1),
         [](LocalData& s) { s.userInfo()->lv = 5; }},
        {CheatKind::ResetGold, 100, asset(AssetKind::gold), is(0)},
        {CheatKind::ResetDiamond, 100, asset(AssetKind::diamond), is(0)},
        {CheatKind::ResetStar, 100, asset(AssetKind::star), is(0), [](LocalData& s) { s.asset()->SetStar(40); }},
        {CheatKind::EnergyZero, 100, energy, is(0)},
        {CheatKind::EnergyUse, 2, energy, plus(-2)},
        {CheatKind::RefillTicket, 100, [](LocalData& s) { return static_cast<int64_t>(s.tickets()->Count()); }, is(0),
         [](LocalData& s) { (*s.tickets())[TicketKind::energy].SetZero(); }},
        {CheatKind::ResetStage, 100, [](LocalData& s) { return static_cast<int64_t>(s.stages()->Count()); }, is(0),
         [](LocalData&) { UserDataMan::StageClear(Tables::Stage::GenId(kChapter, 1), 0, 2); }},
        {CheatKind::ResetAll, 100, asset(AssetKind::gold), plus(-999), [](LocalData& s) { s.asset()->AddVal(AssetKind::gold, 999); }},
        {CheatKind::ClearAllStage, 100, [](LocalData& s) { return static_cast<int64_t>(s.stages()->Count()); },
         is(static_cast<int64_t>(Tables::Stage::Db().data.Count()))},
        {CheatKind::ClearAllStageInChapter, 100, chapterStars, is(chapterSize)},
        {CheatKind::ClearAllStageInChapterAllStar, 100, chapterStars, is(chapterSize * 3)},
        {CheatKind::GetUnlockCard, 100, [](LocalData& s) { return static_cast<int64_t>(s.cards()->Count()); },
         is(static_cast<int64_t>(Tables::Card::Db().data.Count()))},
        {CheatKind::SkipAllTutorial, 100,
         [](LocalData& s) { return static_cast<int64_t>(s.playInfo()->playedTutorials.size()); },
         is(static_cast<int64_t>(Tables::Tutorial::Db().data.Count()))},
        {CheatKind::UnlockAll, 100,
         [&](LocalData& s) { return static_cast<int64_t>(s.playInfo()->progress.Get(unlockKey)); },
         plus(rowsOnKey)},
        {CheatKind::None, 100, asset(AssetKind::gold), plus(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.kind));
        // Each kind gets a save file named after it, such as Cheat_AddGold, so the effect of one
        // case cannot change the starting amount of the next.
        const std::string file = std::string("Cheat_") + std::string(engine::ToString(c.kind));
        OpenSave(file);
        // Done for all kinds, though it matters to those that work on the selected chapter.
        SelectChapterOne();
        if (c.prep) c.prep(Save());
        // Must come after prep and before the press; otherwise expect would work from the wrong
        // starting number.
        const int64_t before = c.read(Save());
        Press(c.kind, c.value);
        // Opening the same file again makes the check read what was written to it, not what was
        // left in memory.
        OpenSave(file);
        EXPECT_EQ(c.read(Save()), c.expect(before));
    }
}

// The kinds that wait for another subsystem change nothing and say so until it plugs in; with the
// subsystem's operation installed (a double here) the cheat goes through it.
TEST_F(CheatManTest, WaitingKindsChangeNothingUntilTheirSubsystemIsInstalled) {
    const std::string research = Tables::Research::Db().data.begin()->first;
    // Kept for both halves of the test: first to show that nothing changed, later as the base for
    // a gold reward.
    const int32_t gold = Asset(Save(), AssetKind::gold);
    // Runs before anything is installed on the port, so these presses can only log their message
    // and leave the save alone.
    for (CheatKind kind : {CheatKind::PvpScoreUp, CheatKind::PvpScoreDown, CheatKind::PlayPvpInvasion,
                           CheatKind::TrapPassRcvAllReward, CheatKind::AllResearchLvUp}) {
        Press(kind, 100);
    }
    EXPECT_TRUE(Logged("the PVP mode is not built yet: Logic_Pvp.AddScore does nothing"));
    EXPECT_TRUE(Logged("the PVP mode is not built yet: Logic_Pvp.MatchingDirectly does nothing"));
    EXPECT_TRUE(Logged("the trap-pass screen is not built yet: UI.TrapPass.IsReceivable is missing"));
    EXPECT_TRUE(Logged("the research screen is not built yet: UI.Research.IsLocked is missing"));
    EXPECT_EQ(Save().researchs()->Count(), 0u);
    EXPECT_EQ(Asset(Save(), AssetKind::gold), gold);

    // The three pieces as doubles: only the first free trap-pass step can be taken, and only one
    // research is unlocked.
    class Pieces : public CheatLinks {
    public:
        // Only records the score it is handed, so the test can see the sign that the two score
        // cheats pass on.
        bool PvpAddScore(int32_t value) override {
            scores.push_back(value);
            return true;
        }
        void PvpMatchingDirectly(bool invader) override { matches.push_back(invader); }
        bool HasTrapPass() const override { return true; }
        // Accepts a single step, so a cheat that skipped this question and took every step would
        // leave more than one entry in taken.
        bool TrapPassIsReceivable(UserData::TrapPassKind kind, int32_t index) override {
            return kind == UserData::TrapPassKind::normal && index == 0;
        }
        void TrapPassReceivePassReward(UserData::TrapPassKind kind, int32_t index) override {
            taken.emplace_back(kind, index);
        }
        bool HasResearch() const override { return true; }
        // Every id but one counts as locked, so raising any other research would show up as a
        // second row in the save.
        bool ResearchIsLocked(const std::string& id) override { return id != unlocked; }

        std::string unlocked;
        std::vector<int32_t> scores;
        std::vector<bool> matches;
        std::vector<std::pair<UserData::TrapPassKind, int32_t>> taken;
    };
    // The test keeps its own shared pointer to the installed object, so it can read the recorded
    // calls afterwards.
    auto pieces = std::make_shared<Pieces>();
    pieces->unlocked = research;
    Port<CheatLinks>::Install(pieces);
    // These are references into the live object, so they show calls recorded after this point too.
    const std::vector<int32_t>& scores = pieces->scores;
    const std::vector<bool>& matches = pieces->matches;
    const std::vector<std::pair<UserData::TrapPassKind, int32_t>>& taken = pieces->taken;

    Press(CheatKind::PvpScoreUp, 30);
    Press(CheatKind::PvpScoreDown, 20);
    Press(CheatKind::PlayPvpInvasion, 100);
    Press(CheatKind::PlayPvpDefense, 100);
    Press(CheatKind::TrapPassRcvAllReward, 100);
    Press(CheatKind::AllResearchLvUp, 2);
    // Lowering goes through the same operation with the value negated: a press with 20 arrives as
    // -20.
    EXPECT_EQ(scores, (std::vector<int32_t>{30, -20}));
    // The flag tells the two matching cheats apart: true for the invasion, false for the defense.
    EXPECT_EQ(matches, (std::vector<bool>{true, false}));
    // Has to hold before taken[0] may be read.
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].first, UserData::TrapPassKind::normal);
    const Reward& reward = Tables::TrapPass::Get(0).normalReward;
    OpenSave();
    // The amount is compared only when the table's first free reward is an asset; for another kind
    // of reward the recorded call is the check.
    if (reward.kind == Reward::Kind::asset) {
        // Gold is counted on top of what the save already held, so 50 gold and a reward of 200
        // must give 250; other assets are expected to start from 0.
        EXPECT_EQ(Asset(Save(), UserData::Asset::ConvKind(reward.id)), (reward.id == "gold" ? gold : 0) + reward.quantity);
    }
    // Only the one unlocked research rose, and not past its maximum.
    ASSERT_EQ(Save().researchs()->Count(), 1u);
    // The same first row of the table that gave the unlocked id, so this limit belongs to the
    // research being checked.
    const int32_t maxLv = Tables::Research::Db().data.begin()->second.maxLv;
    // The press asked for 2 levels from none: a maximum of 5 gives 2, a maximum of 1 gives 1.
    EXPECT_EQ(Save().researchs()->GetLv(research), std::min(2, maxLv));
}

}  // namespace
