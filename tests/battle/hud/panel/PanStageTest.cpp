// The battle panel on a started chapter stage: what its opening wires and shows, the back key and
// the pause, the tutorial skip, the speed button, the mana counter and the pause button's wave
// rhythm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelWorld.h"
#include "battle/hud/hand/UIHandController.h"
#include "battle/hud/panel/StageParam.h"
#include "battle/hud/panel/UIManaController.h"
#include "battle/hud/panel/UIStageSpeedButton.h"
#include "battle/hud/skillexp/UISkillExpController.h"
#include "battle/hud/wavectl/UIWaveController.h"
#include "data/tables/Constant.h"
#include "data/tables/Rules.h"
#include "engine/ui/Button.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "ui/dialog/DialogBox.h"
#include "ui/toggle/ActiveToggler.h"

namespace paneltest {
namespace {

using UI::Pan_Stage;

// Drives the real battle panel through button presses, the back key, broadcast events and direct
// calls, with the PanelWorld fixture supplying the stage, mana, waves and a recording tutorial
// director. Eight tests get the panel from Start(), which makes the pools and starts the stage;
// two open it directly to control the parameter or the flags it reads at opening. Where a result
// comes later, the tests step frames before reading it. The timer, save, unlocks and config are
// shared, so values are set before each check that depends on them. A null reference counts as not
// shown, and so does an active object under an inactive parent.
bool Shown(const engine::Ref<engine::Object>& object) {
    return object && object->ActiveInHierarchy();
}

TEST_F(PanelWorld, TheStageOpensItsPanelWithItselfAndThePanelWiresTheBattle) {
    Pan_Stage* panel = Start();
    ASSERT_NE(panel, nullptr) << "the stage's OpenUI opened the real panel";
    EXPECT_EQ(panel->stage.Get(), stage) << "opened with the stage itself";
    EXPECT_EQ(LastOpened(UIID::Pan_Stage), panel);
    ASSERT_NE(panel->GetHudHolder(), nullptr);
    EXPECT_EQ(stageMan->GetHudHolder(), panel->GetHudHolder()) << "the stage's UI holder is the panel";
    // The checks below dereference these, so a missing one has to end the test here instead of
    // crashing it.
    ASSERT_TRUE(panel->trfStarter && panel->expBarCon && panel->expBarCon->holder && panel->uiWaveCon &&
                panel->txtLogChapterAndStageAndDiff && panel->hand);
    EXPECT_EQ(panel->GetStartBtnTrf(), &panel->trfStarter->Tf());
    EXPECT_EQ(panel->GetExpBarTrf(), &panel->expBarCon->holder->Tf()) << "the tokens fly to the bar";
    EXPECT_EQ(panel->uiWaveCon->root.Get(), panel);
    EXPECT_EQ(panel->expBarCon->root.Get(), panel);
    EXPECT_NE(panel->GetWaveStartButton(), nullptr);
    EXPECT_NE(panel->GetGameSpdButton(), nullptr);
    EXPECT_NE(panel->GetTrashCanTransform(), nullptr);
    // The fixture saved chapter 1, stage 1 on normal, and that difficulty adds nothing to the
    // label.
    EXPECT_EQ(panel->txtLogChapterAndStageAndDiff->text(), "1-1");

    // The hand deals its row from the deck, 0.1 s apart.
    const int32_t slots = Tables::Rules::Db().data.startCardCount;
    // The size of the list alone is not taken as proof that the last card has arrived, so the wait
    // asks for that card too.
    ASSERT_TRUE(harness.StepUntil(120, [&] {
        return panel->GetHandCards().size() == static_cast<size_t>(slots) &&
               panel->GetHandCard(slots - 1) != nullptr;
    }));
    for (int32_t i = 0; i < slots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel->GetHandCards()[i], panel->GetHandCard(i));
        // The transform handed out is that of the card object's parent, not of the card itself.
        EXPECT_EQ(panel->GetCardTrasnform(i), &panel->GetHandCard(i)->Owner()->Parent()->Tf());
    }

    // Closing the panel finishes the hand: every dealt card goes back to its pool.
    const engine::Ref<UI::Card> dealt(panel->GetHandCard(0));
    panel->Close();
    // The reference still holding shows the card was not destroyed; being inactive then means it
    // was put away for reuse.
    ASSERT_TRUE(dealt);
    EXPECT_FALSE(dealt->Owner()->ActiveSelf());
}

TEST_F(PanelWorld, ThePanelsStartButtonStartsTheFirstWave) {
    Pan_Stage* panel = Start();
    ASSERT_NE(panel, nullptr);
    engine::Button* start = panel->GetWaveStartButton();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(harness.StepUntil(60, [&] { return start->Owner()->ActiveInHierarchy(); }))
        << "offered once the stage has started";
    // Checked before the press, so that the change to Running can only be put down to the button.
    EXPECT_EQ(waves->state, WaveController::WaveState::Idle);
    ASSERT_TRUE(start->Press());
    EXPECT_EQ(waves->state, WaveController::WaveState::Running);
}

TEST_F(PanelWorld, TheBackKeyPausesDuringPlayAndDoesNothingAfterTheEnd) {
    Pan_Stage* panel = Start();
    ASSERT_NE(panel, nullptr);
    // A speed other than x1 lets the test tell a resume that restores the former step from one
    // that simply resets to normal.
    GTimer::In()->SetMode(SpeedMode::x2, true);

    AndroidBack::Press();
    UIObject* pause = LastOpened(UIID::Pop_Pause);
    ASSERT_NE(pause, nullptr) << "the back key during play opens the pause";
    EXPECT_EQ(GTimer::In()->curMode, SpeedMode::x0);
    AndroidBack::Press();  // the pause's own handler is on top now: it resumes
    EXPECT_EQ(LastOpened(UIID::Pop_Pause), nullptr);
    EXPECT_EQ(GTimer::In()->curMode, SpeedMode::x2);

    stage->GameOver(StageBase::WinState::Lose);
    // Makes sure the next press meets a finished stage; during play it would open the pause.
    ASSERT_FALSE(stage->IsPlaying());
    AndroidBack::Press();
    EXPECT_EQ(LastOpened(UIID::Pop_Pause), nullptr) << "after the end the back key does nothing";
    EXPECT_TRUE(panel->IsOpened());
}

TEST_F(PanelWorld, TheBackHandlerLeavesWithThePanel) {
    Pan_Stage* panel = Start();
    ASSERT_NE(panel, nullptr);
    // Taken after opening and compared by difference, so handlers that belong to other screens do
    // not matter.
    const int32_t before = AndroidBack::count();
    panel->Close();
    EXPECT_EQ(AndroidBack::count(), before - 1);
    AndroidBack::Press();
    EXPECT_EQ(LastOpened(UIID::Pop_Pause), nullptr);
}

// Each row raises at most one flag, so it proves both that its own object appears and that the
// other two stay hidden.
TEST_F(PanelWorld, CheatTrashAndTutorialSkipShowOnlyWhenTheirFlagsSayAtOpening) {
    struct Case {
        const char* name;
        bool cheat;
        bool trashUnlocked;
        bool tutorialScene;
    };
    const Case cases[] = {
        {"nothing", false, false, false},
        {"cheat only", true, false, false},
        {"trash unlocked", false, true, false},
        {"tutorial scene", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCheat(c.cheat);
        // Both branches write the unlocks because the end of each round flips them: the "nothing"
        // row leaves everything unlocked, and "cheat only" would then show the trash.
        if (c.trashUnlocked) {
            UnlockMan::In()->UnlockAll();
        } else {
            UnlockMan::In()->ResetAllData();
        }
        if (c.tutorialScene) {
            UserDataMan::cacheData()->SetTutorialStage();
        } else {
            // The save outlives a round, so the normal stage is written again instead of relying
            // on what the previous row left.
            UserDataMan::cacheData()->stageId = Tables::Stage::GenId(1, 1, ChapterDiffKind::normal);
        }
        // Opened without Start(), so that each row can set its flags first and get a panel of its
        // own.
        auto* panel = UIObject::OpenWith<Pan_Stage>(UIID::Pan_Stage, UI::StageParam::Of(stage));
        ASSERT_NE(panel, nullptr);
        harness.StepFrames(1);
        EXPECT_EQ(Shown(panel->objCheat), c.cheat);
        EXPECT_EQ(Shown(panel->objTrash), c.trashUnlocked);
        auto* skip = dynamic_cast<UI::ActiveToggler*>(panel->toggleTutorialSkip.Get());
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->GetToggle(0), c.tutorialScene);

        // The unlock is read once: a change during the battle shows from the next one.
        if (c.trashUnlocked) {
            UnlockMan::In()->ResetAllData();
        } else {
            UnlockMan::In()->UnlockAll();
        }
        // Stepping gives a panel that kept polling the unlock the time to change, which would fail
        // the check below.
        harness.StepFrames(2);
        EXPECT_EQ(Shown(panel->objTrash), c.trashUnlocked);
        panel->Close();
    }
}

TEST_F(PanelWorld, ConfirmingTheTutorialSkipSkipsThisStagesLessonsAndWins) {
    // Has to precede Start(), since the panel decides at opening whether to offer the skip.
    UserDataMan::cacheData()->SetTutorialStage();
    // Copied now, so the final comparison does not depend on what the win does to the save.
    const std::string tutorialStage = UserDataMan::cacheData()->stageId;
    Pan_Stage* panel = Start();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(stage->IsPlaying());
    auto* skip = dynamic_cast<UI::ActiveToggler*>(panel->toggleTutorialSkip.Get());
    ASSERT_NE(skip, nullptr);
    engine::Object* skipButton = skip->GetElement(0);
    ASSERT_TRUE(skipButton->GetComponent<engine::Button>()->Press());

    // No keeps the battle going.
    auto* dialog = dynamic_cast<UI::DialogBox*>(LastOpened(UIID::DialogBox));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetButton(UI::DialogBox::ButtonType::No)->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(tutorial->skipped.empty());
    EXPECT_TRUE(stage->IsPlaying());

    ASSERT_TRUE(skipButton->GetComponent<engine::Button>()->Press());
    // The first dialog has already been answered, so the one opened by the second press is looked
    // up afresh.
    dialog = dynamic_cast<UI::DialogBox*>(LastOpened(UIID::DialogBox));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetButton(UI::DialogBox::ButtonType::Yes)->GetComponent<engine::Button>()->Press());
    // Exactly one entry: No recorded nothing, and Yes recorded the stage once.
    EXPECT_EQ(tutorial->skipped, std::vector<std::string>{tutorialStage});
    // The recording director only stores the id, so the win cannot come from its skip.
    EXPECT_EQ(stage->curWinState, StageBase::WinState::Win);
    EXPECT_FALSE(stage->IsPlaying());
}

TEST_F(PanelWorld, TheSpeedButtonCyclesUpToTheReleaseCapAndItsFaceBoostsFromX2) {
    Pan_Stage* panel = Start();
    ASSERT_NE(panel, nullptr);
    engine::Button* button = panel->GetGameSpdButton();
    ASSERT_NE(button, nullptr);
    button->Owner()->SetActive(true);  // shown by the wave controls once speed is unlocked
    auto* face = button->Owner()->GetComponent<UI::UIStageSpeedButton>();
    ASSERT_NE(face, nullptr);

    // The presses are the steps expected one after another, starting from x1.
    struct Cap {
        SpeedMode cap;
        std::vector<SpeedMode> presses;
    };
    // At the cap the next press wraps to x1. With cap x2, three presses give x2, x1, x2; with cap
    // x4, four give x2, x3, x4, x1. The pause's x0 is never part of the cycle.
    const Cap caps[] = {
        {SpeedMode::x2, {SpeedMode::x2, SpeedMode::x1, SpeedMode::x2}},
        {SpeedMode::x4, {SpeedMode::x2, SpeedMode::x3, SpeedMode::x4, SpeedMode::x1}},
    };
    for (const Cap& c : caps) {
        SCOPED_TRACE(static_cast<int>(c.cap));
        GameConfig::In()->MAX_SPEED_RELEASE = c.cap;
        // The x2 list ends on x2, so without this the x4 list's first press would give x3 instead
        // of x2.
        GTimer::In()->SetMode(SpeedMode::x1, true);
        for (SpeedMode expected : c.presses) {
            SCOPED_TRACE(static_cast<int>(expected));
            ASSERT_TRUE(button->Press());
            EXPECT_EQ(GTimer::In()->curMode, expected);
            // Of the steps in the lists only x1 falls below the boost, so the sprite and the
            // effect are checked in both directions.
            const bool boost = expected >= SpeedMode::x2;
            EXPECT_EQ(face->btnImg->GetSprite(), boost ? face->spBoost : face->spNormal);
            EXPECT_EQ(face->spdFx->ActiveSelf(), boost);
        }
    }
    // Puts the shared cap back after the x4 round and returns to x1, so the single press below
    // lands on x2.
    GameConfig::In()->MAX_SPEED_RELEASE = SpeedMode::x2;
    GTimer::In()->SetMode(SpeedMode::x1, true);
    EXPECT_FLOAT_EQ(GTimer::speed, 1.0f);
    ASSERT_TRUE(button->Press());
    EXPECT_FLOAT_EQ(GTimer::speed, 1.5f) << "x2 runs at one and a half";

    // The pause's x0 shows the normal face; a face shown anew reads the current step.
    GTimer::In()->SetMode(SpeedMode::x0, true);
    EXPECT_EQ(face->btnImg->GetSprite(), face->spNormal);
    EXPECT_FALSE(face->spdFx->ActiveSelf());
    button->Owner()->SetActive(false);
    // Changed while hidden: the sprite is still the normal one from x0, so the boost seen after
    // showing must come from reading the timer at that moment.
    GTimer::In()->SetMode(SpeedMode::x3, true);
    EXPECT_EQ(face->btnImg->GetSprite(), face->spNormal) << "a hidden face does not follow";
    button->Owner()->SetActive(true);
    EXPECT_EQ(face->btnImg->GetSprite(), face->spBoost);
}

TEST_F(PanelWorld, TheManaCounterShowsTheWholeManaAndFollowsThePool) {
    Pan_Stage* panel = Start();
    ASSERT_NE(panel, nullptr);
    UI::UIText* label = panel->mana->txtMana.Get();
    ASSERT_NE(label, nullptr);
    // The counter cuts the fraction off and does not round: 12.9 shows 12, 40.5 shows 40, and 0.99
    // shows 0 although some mana is left.
    const struct {
        float mana;
        const char* shown;
    } cases[] = {{12.9f, "12"}, {13.0f, "13"}, {0.99f, "0"}, {40.5f, "40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Start() capped the pool at 100 without regeneration, so these values are neither clipped
        // nor drifting while the frame runs.
        mana->SetMana(c.mana);
        harness.StepFrames(1);
        EXPECT_EQ(label->text(), c.shown);
    }
    // The counter reads the pool, not its events: it follows even at speed x0 once time runs again.
    GTimer::In()->SetMode(SpeedMode::x0, true);
    mana->SetMana(7.2f);
    // The pool already holds 7.2, but the label keeps the 40 of the last case because it does not
    // refresh while the speed is x0.
    harness.StepFrames(3);
    EXPECT_EQ(label->text(), "40");
    GTimer::In()->SetMode(SpeedMode::x1, true);
    harness.StepFrames(1);
    EXPECT_EQ(label->text(), "7");
}

TEST_F(PanelWorld, ThePauseButtonShowsFromWaveReadyToWaveClear) {
    Pan_Stage* panel = Start();
    ASSERT_NE(panel, nullptr);
    // A reference to the live transform, so each check reads the current scale. The button is
    // hidden by scaling it to zero.
    engine::Transform& pause = panel->trfPause->Tf();
    EXPECT_EQ(pause.LocalScale(), glm::vec3(1.0f)) << "shown through the first wave";
    DevelopeCommon::Broadcaster<>::SendEvent(Constant::Event::WaveClear);
    EXPECT_EQ(pause.LocalScale(), glm::vec3(0.0f)) << "hidden while tokens fly and skills are picked";
    // The payload type is part of the broadcaster's type: WaveReady carries the wave's table row,
    // while WaveClear above is sent without one.
    DevelopeCommon::Broadcaster<const Tables::Wave::Data*>::SendEvent(Constant::Event::WaveReady,
                                                                      waves->tblWave());
    EXPECT_EQ(pause.LocalScale(), glm::vec3(1.0f));

    const engine::Ref<engine::Object> pauseObject = panel->trfPause;
    // The object may not outlive the panel, which is why the reference is tested before each later
    // use.
    panel->Close();
    // Set to full size on purpose: a handler still listening would shrink it to zero and be caught
    // by the last check.
    if (pauseObject) pauseObject->Tf().SetLocalScale(glm::vec3(1.0f));
    // With the panel closed nobody may be listening, and this option lets the event go out without
    // a receiver.
    DevelopeCommon::Broadcaster<>::SendEvent(Constant::Event::WaveClear,
                                             DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    EXPECT_EQ(harness.Exceptions().size(), 0u);
    if (pauseObject) {
        EXPECT_EQ(pauseObject->Tf().LocalScale(), glm::vec3(1.0f)) << "a closed panel no longer listens";
    }
}

// A null parameter must still give a usable panel: it opens, keeps no stage, leaves the label
// empty, and takes a click and a close.
TEST_F(PanelWorld, AParameterThatIsNoStageLeavesThePanelWithoutOne) {
    auto* panel = UIObject::OpenWith<Pan_Stage>(UIID::Pan_Stage, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->stage.Get(), nullptr);
    EXPECT_EQ(panel->txtLogChapterAndStageAndDiff->text(), "");
    panel->OnClickEmptyArea();  // no playing stage: nothing to clear
    panel->Close();
}

}  // namespace
}  // namespace paneltest
