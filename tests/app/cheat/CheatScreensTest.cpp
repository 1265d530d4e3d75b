// The developer screens: the battle cheat popup's skill list (granting, recycling, the back key)
// and its stage-ending slot, and the configuration scene whose flags the boot then applies.
#include "app/cheat/Pop_Cheat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/boot/BootWorld.h"
#include "app/cheat/CheatTestWorld.h"
#include "app/cheat/Pan_Config.h"
#include "app/cheat/UIToggle.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "data/rules/BattleDoubles.h"
#include "data/tables/GlobalData.h"
#include "data/tables/ScriptableGlobalData.h"
#include "data/tables/Stage.h"
#include "data/tables/Tutorial.h"
#include "data/tables/UserSkill.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/AndroidBack.h"
#include "ui/UIIDEx.h"
#include "ui/text/UIText.h"

namespace {

using UI::Pop_Cheat;
using UI::UISlotCheat;

// The stage as the cheat popup sees it: how it was told to end.
class EndingStage : public StageBase {
public:
    // Each result is appended in call order, so a test can compare the whole list and notice a
    // missing or a second ending as well as a wrong one.
    std::vector<WinState> endings;
    void GameOver(WinState winState) override { endings.push_back(winState); }
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string&) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

// Adds to the canvas and slot pool of CheatWorld the two battle parts these tests observe: a stage
// that records how it ended and a perk double that records granted skills.
class PopCheatTest : public cheattest::CheatWorld {
protected:
    PopCheatTest() {
        engine::Object* scene = engine::Object::Create("stage");
        StageMan* stageMan = scene->AddComponent<StageMan>();
        stage = scene->AddComponent<EndingStage>();
        // The stage is assigned by hand, so that code which asks StageMan for its stage reaches
        // the recorder.
        stageMan->stage = stage;
        perks = engine::Object::Create("perks")->AddComponent<rulestest::RecordingPerks>();
    }
    // The cast gives null both when nothing opened and when the screen is of another type, so
    // callers assert on the result before using it.
    Pop_Cheat* OpenPopup() { return dynamic_cast<Pop_Cheat*>(game->Open(UIID::Pop_Cheat)); }
    // Searches the slots under the popup and returns the first of the given kind, or null. All
    // skill slots share the kind GetSkill, so this suits kinds that have a single slot.
    static UISlotCheat* FixedSlot(Pop_Cheat& popup, CheatKind kind) {
        for (UISlotCheat* slot : popup.Owner()->GetComponentsInChildren<UISlotCheat>())
            if (slot->kind == kind) return slot;
        return nullptr;
    }

    EndingStage* stage = nullptr;
    rulestest::RecordingPerks* perks = nullptr;
};

TEST_F(PopCheatTest, TheSkillListHasOneSlotPerUserSkillThatGrantsItAndGoesBackToThePoolOnClose) {
    const auto& skills = Tables::UserSkill::Db().data;
    // The second round repeats the checks on slots that have already been through the pool once,
    // which shows leftovers or slots that were not given back.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Pop_Cheat* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->slotSkills.size(), skills.Count());
        EXPECT_EQ(popup->skillHolder->ChildCount(), skills.Count()) << "no slot left from an earlier opening";
        // The index moves along with the table's iteration, so the slots must match the rows in
        // order and not just in number.
        size_t i = 0;
        for (const auto& [id, row] : skills) {
            UISlotCheat* slot = popup->slotSkills[i++].Get();
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->kind, CheatKind::GetSkill);
            EXPECT_EQ(slot->txt->text(), row.GetName());
        }
        AndroidBack::Press();
        EXPECT_FALSE(game->IsOpened(UIID::Pop_Cheat));
        // The fixture preloads four slots, so this count also covers those the pool had to make on
        // demand. The same count after the second round shows that slots were reused and none were
        // added.
        EXPECT_EQ(slots->QueueCount(UISlotCheat::kTemplate), skills.Count());
        EXPECT_EQ(AndroidBack::count(), 0);
    }

    // Tapping a skill's slot gives the battle that skill.
    Pop_Cheat* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const std::string first = skills.begin()->first;
    // The front slot belongs to the table's first row, as the order check above established, so
    // the skill granted must be that row's id.
    ASSERT_TRUE(popup->slotSkills.front()->button->Press());
    EXPECT_EQ(perks->data.GetLv(first), 1);
    EXPECT_TRUE(Logged("스킬획득 " + first));
}

TEST_F(PopCheatTest, TheGameClearSlotClosesThePopupThenWinsTheStage) {
    Pop_Cheat* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The ending slot is found by its kind because slotSkills holds just the skill slots.
    UISlotCheat* clear = FixedSlot(*popup, CheatKind::GameClear);
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->button->Press());
    EXPECT_FALSE(game->IsOpened(UIID::Pop_Cheat));
    // Comparing with a one-element list fails on no ending, on a wrong one and on a win reported
    // twice.
    EXPECT_EQ(stage->endings, (std::vector<StageBase::WinState>{StageBase::WinState::Win}));
}

// The configuration scene on the shipped data: the panel's switches become the developer flags and
// the boot applies them through the cheats.
class ConfigSceneTest : public boottest::BootWorld {};

TEST_F(ConfigSceneTest, ThePanelsFlagsAreAppliedByTheBootThroughTheCheats) {
    PrepareSave(AgreeTerms);
    ScriptableGlobalData* flags = GlobalData::Data();
    ASSERT_NE(flags, nullptr);
    // The flag is set before Start, since it is what leads the boot to the configuration scene
    // instead of straight on.
    flags->Config = true;
    GlobalData::SetJumpStageNo(2);
    Start();
    ASSERT_TRUE(StepUntilScene(GameScene::Config));
    auto* panel = dynamic_cast<UI::Pan_Config*>(UIIDEx::GetLastOpened(UIID::Pan_Config));
    ASSERT_NE(panel, nullptr);
    // The label shows the stage number set above, which is 2.
    EXPECT_EQ(panel->txtStageNClear->text(), "스테이지2까지클리어");
    EXPECT_FALSE(panel->txtLangName->text().empty());

    for (UI::UIToggle* toggle : {panel->toggleJumpStage.Get(), panel->toggleSkipTutorial.Get(),
                                 panel->toggleProvidePresents.Get()}) {
        ASSERT_NE(toggle, nullptr);
        // One press must leave the switch on, so each of the three has to start in the off state.
        ASSERT_TRUE(toggle->button->Press());
        EXPECT_TRUE(toggle->isOn());
    }
    ASSERT_TRUE(panel->btnStart->Press());
    // The jump clears the tutorial stage, so the boot goes on to the lobby.
    ASSERT_TRUE(StepUntilScene(GameScene::Lobby));

    EXPECT_TRUE(GlobalData::JumpStage());
    EXPECT_TRUE(GlobalData::SkipTutorial());
    // The two switches that were not pressed must stay off, which shows that the panel does not
    // turn on flags together.
    EXPECT_FALSE(GlobalData::UnlockContents());
    EXPECT_FALSE(GlobalData::ResetUserData());
    EXPECT_TRUE(LinesWith("CheatMan.").empty()) << "every boot cheat is installed";
    LocalData& save = UserDataMan::data();
    // The jump includes its own number: with 2, stages 1 and 2 each get one star, while stage 3
    // below has no record at all.
    for (int32_t no = 1; no <= 2; ++no)
        EXPECT_EQ(save.stages()->GetStarCount(Tables::Stage::GenId("normal_1", no)), 1) << no;
    EXPECT_EQ(save.stages()->GetStage(Tables::Stage::GenId("normal_1", 3)), nullptr);
    EXPECT_TRUE(save.playInfo()->IsReceivedPresent("present_tutorial"));
    for (const auto& [id, row] : Tables::Tutorial::Db().data) EXPECT_TRUE(save.playInfo()->IsPlayedTutorial(id)) << id;
}

}  // namespace
