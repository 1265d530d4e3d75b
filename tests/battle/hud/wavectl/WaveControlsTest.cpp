// The wave controls over a real chapter stage and its waves: the early-start bonus as the player
// earns it, the countdown on game time, the wave-kind icons, the start and speed buttons around
// card drags, and the party markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/HUD.h"
#include "battle/hud/HUDFactory.h"
#include "battle/hud/panel/Pan_Stage.h"
#include "battle/hud/wavectl/UIMonsterPartyController.h"
#include "battle/hud/wavectl/UISlotPartyMarker.h"
#include "battle/hud/wavectl/UIWaveController.h"
#include "battle/hud/wavectl/UIWaveStarter.h"
#include "battle/hud/wavectl/UIWaveTimer.h"
#include "battle/hud/wavectl/WaveControlTemplates.h"
#include "battle/world/GTimer.h"
#include "battle/world/Logic_CardController.h"
#include "battle/world/waves/WaveTestWorld.h"
#include "data/rules/UnlockMan.h"
#include "data/tables/Constant.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "ui/slot/UISlot.h"
#include "ui/slot/UISlotFactory.h"
#include "ui/toggle/ActiveToggler.h"

namespace {

using DevelopeCommon::Broadcaster;
using UI::UISlotPartyMarker;
using UI::UIWaveController;
using Events = Constant::Event;

// Opens the wave controls and the party bar on a hand-built stage panel, drives them with
// broadcast events or direct calls, and reads the result from the buttons, the gauge, the mana and
// the wave state. A ready wave row starts the gauge's countdown; a press, a "WaveStart" event or
// the run-out then starts the wave, and a start with time left pays mana. The gauge and the
// markers come from pools, so the fixture must create these before it opens the controls, and
// closing hands the gauge back. Tests that start several waves must end one before starting the
// next.
class WaveControlsTest : public wavetest::WaveWorld {
protected:
    WaveControlsTest() {
        // The stage-start sequence (bonus offers, then "StageStart") is over before the controls open.
        harness.StepSeconds(4.0);
        // The unlock list belongs to a singleton that outlives the test, so it is emptied here and
        // again in the destructor; otherwise the "gameSpeed" one test adds would reach the next.
        UnlockMan::In()->alreadyUnlocks.clear();
        TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "wavectl",
                                   UI::WaveControlTemplates::List());
        ResourceMan::In()->LoadAllPrefabs("Prefabs/UI/HUD");
        ResourceMan::In()->LoadAllPrefabs("Prefabs/UI/Slot");
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        // One gauge and two markers: the closing test and the party test count on exactly these
        // numbers.
        pools->CreatePool<UI::HUD>(PoolFactory::HUD, &HUDFactory::Create)
            ->Preload(UI::UIWaveTimer::TEMPLATE, {}, 1);
        pools->CreatePool<UI::UISlot>(PoolFactory::UISlot, &UISlotFactory::Create)
            ->Preload(UISlotPartyMarker::TEMPLATE, {}, 2);

        engine::Object* panelObject = engine::Object::Create("Pan_Stage");
        panel = panelObject->AddComponent<UI::Pan_Stage>();
        panel->hudHolder = engine::Object::Create("hudHolder", panelObject);
        // The panel and the stage point at each other, and both links are set before OnOpened
        // runs.
        panel->stage = stage;
        stage->uiStage = panel;
        stage->waveTimerHolder = engine::Object::Create("waveTimerHolder");
        speedButton = engine::Object::Create("btnGameSpeed", panelObject);
        controls = UI::WaveControlTemplates::BuildControls(*panelObject, speedButton);
        bar = UI::WaveControlTemplates::BuildPartyBar(*panelObject);
        // Opening takes the gauge out of the HUD pool, so the pool, the panel's hudHolder and the
        // button objects have to exist by now.
        controls->OnOpened(panel);
        bar->OnOpened(nullptr);
        // A constructor cannot use the ASSERT macros, since they return from the function; a
        // missing gauge is therefore reported here, and the helpers below would then dereference
        // null.
        EXPECT_NE(controls->timer.Get(), nullptr) << "the gauge comes from the HUD pool";
    }
    // This body runs before the base destructor, so the controls and the bar are closed while the
    // stage and its waves still exist.
    ~WaveControlsTest() override {
        bar->OnClosed();
        controls->OnClosed();
        UnlockMan::In()->alreadyUnlocks.clear();
    }

    // Null between OnClosed and the next OnOpened; GaugeShown and LeftText dereference it
    // unchecked and must not be called then.
    UI::UIWaveTimer* Timer() const { return controls->timer.Get(); }
    UI::UIWaveStarter* Starter() const { return controls->starter.Get(); }
    bool StartShown() const { return Starter()->objStartBtn->ActiveSelf(); }
    bool SpeedShown() const { return speedButton->ActiveSelf(); }
    bool GaugeShown() const { return Timer()->holder->ActiveSelf(); }
    std::string LeftText() const { return Timer()->txtLeftTime->GetText(); }
    // Sends the same event a real drag would, with no card attached, so the tests need no hand of
    // cards.
    static void Drag(CardControlState state) {
        Broadcaster<Logic_CardController::StateChange>::SendEvent(
            Events::CardControlState, Logic_CardController::StateChange(nullptr, state));
    }
    // A wave row of the shipped tables with the kind and term the test asks for.
    static Tables::Wave::Data Row(Tables::WaveType type, int32_t term) {
        // Works on a copy, so the shared table stays as shipped. Callers keep the returned row in
        // a local because they pass its address on to the controls.
        Tables::Wave::Data row = *Tables::Wave::Get("wt_a");
        row.type = type;
        row.waveTerm = term;
        return row;
    }
    // Plays the running wave to its end: everything spawned and killed, the next wave made ready.
    void FinishWave() {
        // Counted before the kills, so that a wave made ready while the last monster dies is still
        // seen as new.
        const size_t readyBefore = readies.size();
        // Everything has to be spawned before the kills, or monsters arriving later would keep the
        // wave alive. A failed ASSERT leaves this helper alone; the calling test carries on.
        ASSERT_TRUE(harness.StepUntil(kFrames, [&] { return waves->leftMonsterCountBeGenerate == 0; }));
        for (unittest::TestMonster* monster : Alive())
            Kill(monster);
        ASSERT_TRUE(harness.StepUntil(kFrames, [&] { return readies.size() > readyBefore; }));
    }

    UI::Pan_Stage* panel = nullptr;
    engine::Object* speedButton = nullptr;
    UIWaveController* controls = nullptr;
    UI::UIMonsterPartyController* bar = nullptr;
};

// Divisor 2, bonus 3. The first wave is offered without a countdown; the second is started with
// 7.8 s of its 10 s left: 7 / 2 * 3 + 1 = 10; the third's countdown runs out and it starts by itself.
TEST_F(WaveControlsTest, TheEarlyStartBonusIsPaidForTheSecondsSkippedOnly) {
    ASSERT_NE(Timer(), nullptr);
    EXPECT_EQ(controls->txtWavNo->GetText(), "1/5");
    Broadcaster<>::SendEvent(Events::SetStageStartButton);
    EXPECT_TRUE(Starter()->isWaitStartBtnPush);
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(GaugeShown()) << "the first wave has no countdown";
    // Read right before each start, so that mana gained earlier stays out of the difference.
    float before = mana->mana();
    Starter()->OnStartWave();
    EXPECT_EQ(waves->state, WaveController::WaveState::Running);
    EXPECT_FLOAT_EQ(mana->mana() - before, 0.0f) << "first wave";
    EXPECT_FALSE(Starter()->isWaitStartBtnPush);
    EXPECT_FALSE(StartShown());

    FinishWave();
    EXPECT_EQ(controls->txtWavNo->GetText(), "2/5");
    EXPECT_TRUE(GaugeShown());
    EXPECT_TRUE(StartShown());
    // 10 - 2.2 leaves 7.8 s. Whole numbers are used throughout: 7.8 becomes 7, 7 / 2 gives 3, and
    // 3 * 3 + 1 = 10. With fractions kept the result would be 12.7.
    harness.StepSeconds(2.2);
    before = mana->mana();
    Starter()->OnStartWave();
    EXPECT_FLOAT_EQ(mana->mana() - before, 10.0f) << "7.8 s skipped";
    EXPECT_FALSE(GaugeShown());
    EXPECT_EQ(waves->curWave, 2);
    EXPECT_EQ(waves->state, WaveController::WaveState::Running);

    FinishWave();
    // Read before the whole countdown, so the difference covers the wait as well as the start.
    // Zero skipped seconds must skip the sum altogether, since 0 / 2 * 3 + 1 would still pay 1.
    before = mana->mana();
    ASSERT_TRUE(
        harness.StepUntil(kFrames, [&] { return waves->state == WaveController::WaveState::Running; }));
    EXPECT_FLOAT_EQ(mana->mana() - before, 0.0f) << "run-out";
    EXPECT_EQ(waves->curWave, 3);
    EXPECT_FALSE(GaugeShown());
    EXPECT_FALSE(StartShown()) << "the offer ends with the run-out too";
}

// The seconds left are paid once: a second start (a "WaveStart" before the next wave is ready)
// finds no countdown and earns nothing.
TEST_F(WaveControlsTest, ASecondStartWithoutANewCountdownEarnsNothing) {
    // The row sets the term to 10 s itself, so the 10 mana below do not depend on the terms in the
    // shipped waves.
    const Tables::Wave::Data row = Row(Tables::WaveType::normal, 10);
    controls->OnWaveReady(&row);
    harness.StepSeconds(2.2);
    float before = mana->mana();
    Broadcaster<>::SendEvent(Events::WaveStart);
    EXPECT_FLOAT_EQ(mana->mana() - before, 10.0f);
    // The running wave is ended so that the second "WaveStart" really starts one, as the Running
    // check confirms; otherwise the missing bonus could simply mean that the start was refused.
    waves->EndWave();
    before = mana->mana();
    Broadcaster<>::SendEvent(Events::WaveStart);
    EXPECT_EQ(waves->state, WaveController::WaveState::Running);
    EXPECT_FLOAT_EQ(mana->mana() - before, 0.0f);
}

TEST_F(WaveControlsTest, TheCountdownRunsOnGameTimeAndStandsStillAtX0) {
    const Tables::Wave::Data row = Row(Tables::WaveType::normal, 10);
    controls->OnWaveReady(&row);
    EXPECT_EQ(LeftText(), "10.0");
    EXPECT_FLOAT_EQ(Timer()->fillBar->FillAmount(), 1.0f);
    harness.StepSeconds(1.0);
    EXPECT_EQ(LeftText(), "9.0");
    EXPECT_NEAR(Timer()->fillBar->FillAmount(), 0.9f, 1e-4f);

    // 20 s is more than the 9 s left, so a countdown on real time would have started the wave.
    GTimer::In()->SetMode(SpeedMode::x0);
    harness.StepSeconds(20.0);
    EXPECT_EQ(LeftText(), "9.0");
    EXPECT_EQ(waves->state, WaveController::WaveState::Idle);

    // 2 s at scale 1.5 are 3 s of game time: 9.0 - 3.0 = 6.0.
    GTimer::In()->SetMode(SpeedMode::x2);  // time scale 1.5
    harness.StepSeconds(2.0);
    EXPECT_EQ(LeftText(), "6.0");

    // Back at normal speed, 7 s would outlast the 6 s left, so the idle wave below shows that the
    // game's end stopped the countdown and not the clock.
    GTimer::In()->SetMode(SpeedMode::x1);
    Broadcaster<>::SendEvent(Events::GameOver);
    harness.StepSeconds(7.0);
    EXPECT_EQ(LeftText(), "6.0") << "the game is over: the countdown stops";
    EXPECT_EQ(waves->state, WaveController::WaveState::Idle);
}

// A row without a term: the wave starts on the next frame, without a bonus, its fill empty rather
// than a division by zero.
TEST_F(WaveControlsTest, ARowWithoutATermStartsTheWaveOnTheNextFrame) {
    const Tables::Wave::Data row = Row(Tables::WaveType::normal, 0);
    controls->OnWaveReady(&row);
    const float before = mana->mana();
    harness.StepFrames(2);
    EXPECT_EQ(waves->state, WaveController::WaveState::Running);
    EXPECT_FLOAT_EQ(mana->mana() - before, 0.0f);
    // The fill is the time left over the term, here 0 / 0; a NaN would fail this comparison.
    EXPECT_FLOAT_EQ(Timer()->fillBar->FillAmount(), 0.0f);
}

TEST_F(WaveControlsTest, TheGaugeShowsTheIconOfTheWaveKind) {
    struct Case {
        Tables::WaveType type;
        engine::SpritePtr expected;
    };
    const UI::UIWaveTimer* timer = Timer();
    // The unknown kind 7 comes last on purpose: the icon still holds the normal sprite by then, so
    // null proves that it is cleared and not just left alone.
    for (const Case& c : {Case{Tables::WaveType::rare, timer->spriteDiff_r},
                          Case{Tables::WaveType::boss, timer->spriteDiff_b},
                          Case{Tables::WaveType::normal, timer->spriteDiff_n},
                          Case{static_cast<Tables::WaveType>(7), nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const Tables::Wave::Data row = Row(c.type, 10);
        controls->OnWaveReady(&row);
        EXPECT_EQ(timer->icon->GetSprite(), c.expected);
        EXPECT_TRUE(GaugeShown());
    }
    // The expected sprites are read from the gauge itself, so the loop would also pass if they
    // were all the same or all null; this rules that out for rare and boss.
    EXPECT_NE(timer->spriteDiff_r, timer->spriteDiff_b);
}

// A selected card hides the start button during the offer and the speed button outside it; the
// speed button shows only once the game speed is unlocked, and never during the offer.
TEST_F(WaveControlsTest, TheStartAndSpeedButtonsGiveWayToADraggedCard) {
    // The start button shows when there is an offer and no drag; the speed button when there is no
    // offer, no drag and the unlock. Each pass walks through the four combinations of offer and
    // drag.
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "speed unlocked" : "speed locked");
        // Added while the controls are already open, so they have to look the unlock up when they
        // refresh, not once on opening. It is not taken back, hence the locked pass first.
        if (unlocked) UnlockMan::In()->alreadyUnlocks.push_back("gameSpeed");
        Broadcaster<>::SendEvent(Events::SetStageStartButton);
        EXPECT_TRUE(StartShown());
        EXPECT_FALSE(SpeedShown());
        Drag(CardControlState::selected);
        EXPECT_FALSE(StartShown()) << "offer, dragging";
        EXPECT_FALSE(SpeedShown());
        Drag(CardControlState::none);
        EXPECT_TRUE(StartShown()) << "offer, dropped";
        EXPECT_FALSE(SpeedShown());

        Starter()->OnStartWave();
        EXPECT_FALSE(StartShown());
        EXPECT_EQ(SpeedShown(), unlocked) << "wave running";
        Drag(CardControlState::selected);
        EXPECT_FALSE(SpeedShown()) << "wave running, dragging";
        EXPECT_FALSE(StartShown());
        Drag(CardControlState::none);
        EXPECT_EQ(SpeedShown(), unlocked) << "wave running, dropped";
        EXPECT_FALSE(StartShown());
        // Leaves no wave running, so that the second pass can make its own offer and start.
        waves->EndWave();
    }
}

TEST_F(WaveControlsTest, TheStartButtonDoesNothingOnceTheStageHasEnded) {
    Broadcaster<>::SendEvent(Events::SetStageStartButton);
    // Only the stage's state differs from a press that works. The press is ignored as a whole: no
    // wave starts and the offer stays pending.
    stage->state = StageBase::State::End;
    Starter()->OnStartWave();
    EXPECT_EQ(waves->state, WaveController::WaveState::Idle);
    EXPECT_TRUE(Starter()->isWaitStartBtnPush);
}

TEST_F(WaveControlsTest, PartyMarkersShrinkAsTheirPartiesSetOutAndAreReplacedByTheNextGroup) {
    auto* markers = Velmora::PoolingSystem::PoolMan::In()->FindPool<UI::UISlot>(PoolFactory::UISlot);
    // Three parties against two preloaded markers, so the pool has to create a third.
    Broadcaster<int32_t>::SendEvent(Events::WaveGroupGenStart, 3);
    ASSERT_EQ(bar->slots.size(), 3u);
    Broadcaster<>::SendEvent(Events::WavePartyGenStart);
    Broadcaster<>::SendEvent(Events::WavePartyGenStart);
    Broadcaster<>::SendEvent(Events::WaveGroupGenComplete);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const UISlotPartyMarker* marker = bar->slots[i].Get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->parent(), &bar->holder->Tf());
        const bool setOut = i < 2;
        EXPECT_FLOAT_EQ(marker->localScale().x, setOut ? 0.5f : 1.0f);
        EXPECT_EQ(marker->filler->Owner()->ActiveSelf(), !setOut);
    }
    // The index counts the parties that have set out and so also points at the next marker to
    // shrink. The end of the group's spawning leaves it at 2; the next group sets it back to 0.
    EXPECT_EQ(bar->curGeneratingGroupIdx, 2);

    Broadcaster<int32_t>::SendEvent(Events::WaveGroupGenStart, 2);
    ASSERT_EQ(bar->slots.size(), 2u);
    EXPECT_EQ(bar->curGeneratingGroupIdx, 0);
    // The old markers go back before new ones are taken: 0 + 3 - 2 = 1. Taking first would create
    // two more and leave three idle.
    EXPECT_EQ(markers->QueueCount(UISlotPartyMarker::TEMPLATE), 1u) << "three back, two out again";
    for (const auto& slot : bar->slots) {
        EXPECT_FLOAT_EQ(slot->localScale().x, 1.0f) << "a reused marker waits again";
        EXPECT_TRUE(slot->filler->Owner()->ActiveSelf());
    }
    // More parties than announced: the sender's fault, logged; the bar stays as it is.
    for (int i = 0; i < 3; ++i)
        Broadcaster<>::SendEvent(Events::WavePartyGenStart);
    // Two of the three events move the index from 0 to 2; the third finds no marker left and must
    // not push it past the end of the slots.
    EXPECT_EQ(bar->curGeneratingGroupIdx, 2);
    EXPECT_TRUE(harness.LogLines().Contains("only 2 were announced"));
}

TEST_F(WaveControlsTest, ClosingRecyclesTheGaugeAndStopsListening) {
    auto* huds = Velmora::PoolingSystem::PoolMan::In()->FindPool<UI::HUD>(PoolFactory::HUD);
    // The one preloaded gauge is in use, so this count shows directly whether closing returns it.
    EXPECT_EQ(huds->QueueCount(UI::UIWaveTimer::TEMPLATE), 0u);
    EXPECT_EQ(Timer()->parent(), &panel->hudHolder->Tf());
    controls->OnClosed();
    EXPECT_EQ(controls->timer.Get(), nullptr);
    EXPECT_EQ(huds->QueueCount(UI::UIWaveTimer::TEMPLATE), 1u);
    const Tables::Wave::Data row = Row(Tables::WaveType::normal, 10);
    // Sent as events, not by calling OnWaveReady, because a direct call would bypass the
    // subscription that closing has to remove.
    Broadcaster<const Tables::Wave::Data*>::SendEvent(Events::WaveReady, &row);
    Broadcaster<>::SendEvent(Events::WaveStart);
    EXPECT_EQ(waves->state, WaveController::WaveState::Idle);
    EXPECT_FALSE(Starter()->isWaitStartBtnPush);

    controls->OnOpened(panel);
    ASSERT_NE(Timer(), nullptr) << "a reopened panel takes the gauge again";
    // The gauge is back but stays hidden until a wave row starts a countdown; the row sent while
    // the controls were closed has left no trace.
    EXPECT_FALSE(GaugeShown());
}

}  // namespace
