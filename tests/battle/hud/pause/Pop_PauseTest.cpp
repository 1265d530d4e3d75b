// The pause popup: the speed it stops and gives back, the chapter and stage lines, the back key,
// giving up through the Yes/No question (and the speed the stage's end sees), and the skill list
// with its tooltip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/pause/PauseTemplates.h"
#include "battle/hud/pause/Pop_Pause.h"
#include "battle/hud/pause/UIPauseSkillListController.h"
#include "battle/hud/pause/UISkillToolTip.h"
#include "battle/hud/pause/UISlotSkillPause.h"
#include "battle/world/GTimer.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/WaveController.h"
#include "data/rules/BattleDoubles.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Stage.h"
#include "data/tables/TableMan.h"
#include "data/tables/UserSkill.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/AndroidBack.h"
#include "ui/UITestScreens.h"
#include "ui/dialog/DialogBox.h"
#include "ui/dialog/DialogTemplates.h"
#include "ui/slot/UISlot.h"
#include "ui/slot/UISlotFactory.h"
#include "ui/text/UIText.h"

namespace {

using UI::DialogBox;
using UI::Pop_Pause;
using UI::UISlotSkillPause;

// The chapter stage as the pause sees it: what it was told to end with, and the speed step then.
class PausedStage : public StageWorld {
public:
    // One call of GameOver. The speed is stored with it because a look at the timer afterwards
    // could not tell whether the pause gave the speed back before or after the end.
    struct Ending {
        WinState state;
        SpeedMode speedThen;
    };
    std::vector<Ending> endings;
    // Only records and does not run the real ending, so a repeated call would show up as a second
    // entry.
    void GameOver(WinState winState) override { endings.push_back({winState, GTimer::In()->GetMode()}); }
    UI::IUIHolder* OpenUI() override { return nullptr; }
};

// The tables, save, templates and slot prefabs are in place before the pool preloads its two
// entries and before a test opens the pause. The stage itself is never started.
class PauseTest : public uitest::UIFixture {
protected:
    PauseTest() : UIFixture({}) {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        LocalData::In().Open("UserData");
        const std::string stageId = Tables::Stage::GenId(1, 2, ChapterDiffKind::normal);
        // Fails early when the tables lack this stage, rather than later through wrong chapter and
        // stage lines.
        EXPECT_NE(Tables::Stage::Get(stageId), nullptr) << stageId;
        UserDataMan::cacheData()->stageId = stageId;
        engine::Templates& store = engine::Templates::Get();
        TemplateRegistry::Register(store, "ui-dialog", UI::DialogTemplates::List());
        TemplateRegistry::Register(store, "battle-pause", UI::PauseTemplates::List());
        ResourceMan::In()->LoadAllPrefabs("Prefabs/UI/Slot");
        Velmora::PoolingSystem::PoolMan::In()->Init();
        Velmora::PoolingSystem::PoolMan::In()
            ->CreatePool<UI::UISlot>(PoolFactory::UISlot, &UISlotFactory::Create)
            ->Preload(UISlotSkillPause::kTemplate, std::nullopt, 2);

        engine::Object* scene = engine::Object::Create("stage");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->mode = StageMode::Chapter;
        scene->AddComponent<WaveController>();
        stage = scene->AddComponent<PausedStage>();
        stageMan->stage = stage;
        // The skill levels the pause lists are written into this object by the last test; the
        // others leave them empty.
        perks = engine::Object::Create("perks")->AddComponent<rulestest::RecordingPerks>();
    }
    ~PauseTest() override {
        // The pool manager is reached through a global accessor, so its elements are destroyed
        // here and do not carry over into the next test.
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    }

    Pop_Pause* OpenPause() {
        Pop_Pause* pause = Pop_Pause::Open(stage);
        // ASSERT needs a function returning void, so this one only reports the failure, and
        // callers that use the pointer assert it again.
        EXPECT_NE(pause, nullptr);
        return pause;
    }
    DialogBox* Dialog() const { return dynamic_cast<DialogBox*>(game->GetLastOpened(UIID::DialogBox)); }
    static void Press(engine::Button* button) {
        // Ends only this helper, not the calling test: a null button is reported and the test goes
        // on with its next line.
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->Press());
    }
    static void Answer(DialogBox* box, DialogBox::ButtonType type) {
        ASSERT_NE(box, nullptr);
        Press(box->GetButton(type)->GetComponent<engine::Button>());
    }
    SpeedMode Speed() const { return GTimer::In()->GetMode(); }

    StageMan* stageMan = nullptr;
    PausedStage* stage = nullptr;
    rulestest::RecordingPerks* perks = nullptr;
};

TEST_F(PauseTest, ThePauseStopsTheGameAndResumingGivesBackTheFormerSpeed) {
    // Three different steps, so a pause that always resumed at one fixed speed would fail in at
    // least two rounds.
    for (SpeedMode before : {SpeedMode::x1, SpeedMode::x2, SpeedMode::x3}) {
        SCOPED_TRACE(engine::ToString(before));
        GTimer::In()->SetMode(before);
        Pop_Pause* pause = OpenPause();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(Speed(), SpeedMode::x0);
        EXPECT_EQ(GTimer::speed, 0.0f);
        // The fixture saved chapter 1, stage 2, and the two numbers go to separate lines.
        EXPECT_EQ(pause->txtChpater->text(), "Chapter 1");
        EXPECT_EQ(pause->txtStage->text(), "Stage 2");
        Press(pause->btnResume.Get());
        EXPECT_FALSE(game->IsOpened(UIID::Pop_Pause));
        EXPECT_EQ(Speed(), before);
        // Each round must remove its own back entry, otherwise the count would grow by one per
        // opening.
        EXPECT_EQ(AndroidBack::count(), 0);
        harness.StepFrames(1);
    }
}

TEST_F(PauseTest, TheBackKeyClosesThePauseAndNotThePanelBehindIt) {
    int panelBacks = 0;
    // Plays the part of the panel behind. It is pushed before the pause opens, so the pause's
    // handler lies on top and takes the first press.
    AndroidBack::Push([&panelBacks] { ++panelBacks; });
    GTimer::In()->SetMode(SpeedMode::x2);
    ASSERT_NE(OpenPause(), nullptr);
    AndroidBack::Press();
    EXPECT_FALSE(game->IsOpened(UIID::Pop_Pause));
    EXPECT_EQ(panelBacks, 0);
    EXPECT_EQ(Speed(), SpeedMode::x2);
    EXPECT_EQ(AndroidBack::count(), 1) << "the panel's entry stays";
    AndroidBack::Press();
    // With the pause gone, the same key reaches the entry below, exactly once.
    EXPECT_EQ(panelBacks, 1);
}

TEST_F(PauseTest, GivingUpEndsTheStageAsGiveUpAfterThePauseHasGivenTheSpeedBack) {
    GTimer::In()->SetMode(SpeedMode::x2);
    Pop_Pause* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    Press(pause->btnGiveUp.Get());
    DialogBox* box = Dialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtMsg->text(), "Give up this stage?");
    EXPECT_TRUE(pause->isOpenedDialogBox);
    Press(pause->btnGiveUp.Get());
    EXPECT_EQ(Dialog(), box) << "a second press while asking is ignored";
    // One entry for the pause and one for the question on top of it; the ignored press added none.
    EXPECT_EQ(AndroidBack::count(), 2);

    Answer(box, DialogBox::ButtonType::Yes);
    // Asserted before the element is read, and it also proves that one Yes ends the stage once.
    ASSERT_EQ(stage->endings.size(), 1u);
    EXPECT_EQ(stage->endings[0].state, StageBase::WinState::GiveUp);
    // The end of a stage keeps the speed it finds for the next battle: the player's, not x0.
    EXPECT_EQ(stage->endings[0].speedThen, SpeedMode::x2);
    EXPECT_FALSE(game->IsOpened(UIID::Pop_Pause));
    EXPECT_EQ(AndroidBack::count(), 0);
}

TEST_F(PauseTest, AnsweringNoKeepsTheGamePausedAndTheQuestionCanBeAskedAgain) {
    GTimer::In()->SetMode(SpeedMode::x2);
    Pop_Pause* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    Press(pause->btnGiveUp.Get());
    Answer(Dialog(), DialogBox::ButtonType::No);
    EXPECT_TRUE(game->IsOpened(UIID::Pop_Pause));
    // While this flag is set the give-up button is ignored, so No has to clear it or the question
    // could not be asked a second time.
    EXPECT_FALSE(pause->isOpenedDialogBox);
    EXPECT_EQ(Speed(), SpeedMode::x0);
    EXPECT_TRUE(stage->endings.empty());
    harness.StepFrames(1);

    Press(pause->btnGiveUp.Get());
    ASSERT_NE(Dialog(), nullptr);
    AndroidBack::Press();  // the back key answers the question, as No
    EXPECT_TRUE(game->IsOpened(UIID::Pop_Pause));
    EXPECT_TRUE(stage->endings.empty());
    // The question has used up the first press, so this one reaches the pause and resumes the
    // game.
    AndroidBack::Press();
    EXPECT_FALSE(game->IsOpened(UIID::Pop_Pause));
    EXPECT_EQ(Speed(), SpeedMode::x2);
}

TEST_F(PauseTest, TheListShowsTheSkillsInTheOrderTakenAndATapTogglesTheTooltip) {
    // Merge is taken before Kill although it sorts after it by name, so a list ordered by id would
    // fail the checks on the two slots.
    perks->data.skillLvs.Set("us_MergeShot", 2);
    perks->data.skillLvs.Set("us_KillManaBonus", 1);
    Pop_Pause* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    auto* list = pause->Owner()->GetComponentInChildren<UI::UIPauseSkillListController>();
    ASSERT_NE(list, nullptr);
    // Has to hold before the two slots are indexed.
    ASSERT_EQ(list->slots.size(), 2u);
    UISlotSkillPause* first = list->slots[0].Get();
    UISlotSkillPause* second = list->slots[1].Get();
    EXPECT_EQ(first->data.id, "us_MergeShot");
    EXPECT_EQ(first->txtLv->text(), "Lv.2");
    EXPECT_EQ(first->txtName->text(), Tables::UserSkill::Get("us_MergeShot")->GetName());
    EXPECT_EQ(second->data.index, 1);
    EXPECT_EQ(second->txtLv->text(), "Lv.1");
    UI::UISkillToolTip* tip = list->toolTip.Get();
    EXPECT_FALSE(tip->IsShowing());

    using State = UISlotSkillPause::State;
    // Captures by reference and reads both slots at each call. They are compared together because
    // selecting one must release the other.
    auto states = [&] { return std::vector<State>{first->state, second->state}; };
    Press(first->button.Get());
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(tip->txtName->text(), Tables::UserSkill::Get("us_MergeShot")->GetName());
    EXPECT_EQ(states(), (std::vector<State>{State::selected, State::idle}));
    // Tapping another entry moves the open tooltip to it, with no tap needed to close it first.
    Press(second->button.Get());
    EXPECT_EQ(tip->txtDesc->text(), Tables::UserSkill::Get("us_KillManaBonus")->GetDesc());
    EXPECT_EQ(states(), (std::vector<State>{State::idle, State::selected}));
    EXPECT_EQ(list->curSlotIdx, 1);
    // A tap on the entry already selected closes the tooltip and leaves no selection, which the
    // index shows as -1.
    Press(second->button.Get());
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_EQ(states(), (std::vector<State>{State::idle, State::idle}));
    EXPECT_EQ(list->curSlotIdx, -1);

    pause->Close();
    // The pointer is still usable after the close because a pooled entry is switched off rather
    // than destroyed.
    EXPECT_FALSE(first->Owner()->ActiveSelf()) << "entries go back to their pool";
    harness.StepFrames(1);
    // Empties the levels, so a slot in the reopened list could only be a leftover from the first
    // opening.
    perks->data.Reset();
    Pop_Pause* again = OpenPause();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Owner()->GetComponentInChildren<UI::UIPauseSkillListController>()->slots.empty());
}

}  // namespace
