// The loading screen: counted opening and closing, the pause and input lock held while the title
// zooms in, the blinking prompt and the start button, a progress bar that never goes back, and the
// status line's running dots.
#include "ui/gameloading/GameLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/GameMan.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "ui/AndroidBack.h"
#include "ui/UITestScreens.h"
#include "ui/gameloading/GameLoadingTemplates.h"
#include "ui/text/UIText.h"
#include "ui/toggle/ActiveToggler.h"

namespace {

using UI::GameLoading;

// Each test asks for the loading screen through static calls and compares the screen with the
// global locks it holds: the pause, the input lock and the back-key lock. As the request count is
// static, it is cleared both before and after each test, so that no request leaks into the next
// one.
class GameLoadingTest : public uitest::UIFixture {
protected:
    GameLoadingTest() {
        TemplateRegistry::Register(engine::Templates::Get(), "ui-gameloading",
                                   UI::GameLoadingTemplates::List());
        GameLoading::Clear();
    }
    // Runs before the base fixture is torn down, so the screen can still close properly. The time
    // scale is put back because the dots test halves it.
    ~GameLoadingTest() override {
        GameLoading::Clear();
        engine::Time::SetScale(1.0f);
    }

    // Opens the screen and lets its title animation run out.
    GameLoading* OpenSettled() {
        GameLoading::Show(true);
        // The extra 0.05 s puts the clock just past the end of the zoom, so pause and input lock
        // are already released.
        harness.StepSeconds(GameLoading::kTitleSeconds + 0.05);
        return GameLoading::In();
    }
    // There may be no list for this screen at all, which counts as zero open screens.
    int OpenScreens() const {
        const auto* list = game->GetOpenedList(UIID::GameLoading);
        return list ? static_cast<int>(list->size()) : 0;
    }
    // Tests the reference first, so an unset or destroyed object counts as hidden.
    static bool Shown(const engine::Ref<engine::Object>& object) { return object && object->ActiveSelf(); }
    static float Bar(GameLoading* screen) { return screen->progressBar->Value(); }
    size_t SurplusCloseWarnings() {
        return harness.LogLines().Count(engine::LogLevel::Warning, GameLoading::kCloseWithoutOpen);
    }
};

TEST_F(GameLoadingTest, TheScreenClosesOnlyWhenEveryOpenRequestIsMatched) {
    GameLoading::Show(true);
    GameLoading* screen = GameLoading::In();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->uiCanvas.Get(), game) << "its row names no canvas: it opens on UIGame";
    // The second request only raises the count to 2; the same screen stays and no other one opens.
    GameLoading::Show(true);
    EXPECT_EQ(GameLoading::In(), screen);
    EXPECT_EQ(OpenScreens(), 1);

    // 2 - 1 leaves one request, so the screen must stay; the next close brings it to 0 and shuts
    // it.
    GameLoading::Show(false);
    EXPECT_TRUE(screen->IsOpened());
    EXPECT_EQ(GameLoading::requestedCount(), 1);
    GameLoading::Show(false);
    EXPECT_EQ(GameLoading::In(), nullptr);
    EXPECT_EQ(OpenScreens(), 0);
    EXPECT_EQ(AndroidBack::lockedCount(), 0);

    // A surplus close is refused: the count stays at zero, so the next request still closes.
    GameLoading::Show(false);
    EXPECT_EQ(GameLoading::requestedCount(), 0);
    EXPECT_EQ(SurplusCloseWarnings(), 1u);
    harness.StepFrames(1);
    GameLoading::Show(true);
    EXPECT_NE(GameLoading::In(), nullptr);
    GameLoading::Show(false);
    EXPECT_EQ(GameLoading::In(), nullptr);
    EXPECT_EQ(OpenScreens(), 0);

    GameLoading::Show(true);
    GameLoading::Show(true);
    // Drops both requests in one call, where a single close would have left one, and releases the
    // locks as well.
    GameLoading::Clear();
    EXPECT_EQ(GameLoading::In(), nullptr);
    EXPECT_EQ(GameLoading::requestedCount(), 0);
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
    EXPECT_FALSE(GameMan::pausedGamePlay());
    EXPECT_EQ(GameMan::lockInputCount(), 0);
}

TEST_F(GameLoadingTest, TheTitleHoldsThePauseAndLockThenThePromptBlinksUntilStart) {
    GameLoading::Show(true);
    GameLoading* screen = GameLoading::In();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(GameMan::pausedGamePlay());
    EXPECT_EQ(GameMan::lockInputCount(), 1);
    EXPECT_TRUE(GameMan::canvasLocked());
    EXPECT_FLOAT_EQ(screen->trTitle->Tf().LocalScale().x, 4.0f);
    EXPECT_FALSE(screen->btnStart->Owner()->ActiveSelf());

    // 0.45 s is still inside the zoom, and the further 0.1 s goes past its end, so these two steps
    // bracket the release of pause and lock.
    harness.StepSeconds(0.45);
    EXPECT_TRUE(screen->gamePaused());
    EXPECT_GT(screen->trTitle->Tf().LocalScale().x, 1.0f);
    harness.StepSeconds(0.1);
    EXPECT_FALSE(GameMan::pausedGamePlay());
    EXPECT_EQ(GameMan::lockInputCount(), 0);
    EXPECT_FALSE(GameMan::canvasLocked());
    EXPECT_EQ(screen->trTitle->Tf().LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(screen->btnStart->Owner()->ActiveSelf());
    EXPECT_EQ(AndroidBack::lockedCount(), 1) << "the screen's own back-key lock stays while it is open";

    // Flipped at once when the title landed, then every 0.5 s.
    const bool first = Shown(screen->trStart);
    // The prompt's state was read, not assumed, so only the alternation is checked: one sample per
    // blink interval, each the opposite of the one before.
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        harness.StepSeconds(GameLoading::kBlinkSeconds);
        seen.push_back(Shown(screen->trStart));
    }
    EXPECT_EQ(seen, (std::vector<bool>{!first, first, !first, first}));

    EXPECT_FALSE(GameLoading::IsLoaded());
    EXPECT_TRUE(screen->btnStart->Press());
    EXPECT_TRUE(GameLoading::IsLoaded());
    // Two seconds would hold four blinks, so a blink that kept running would very likely be
    // noticed.
    harness.StepSeconds(2.0);
    EXPECT_FALSE(Shown(screen->trStart)) << "no blinking after the start";

    // Closing also takes back the loaded state, so the next showing starts unconfirmed.
    GameLoading::Show(false);
    EXPECT_FALSE(GameLoading::IsLoaded());
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
}

TEST_F(GameLoadingTest, ClosingWhileTheTitleZoomsReleasesEverythingAtOnce) {
    GameLoading::Show(true);
    // 0.2 s is in the middle of the zoom, while pause and input lock are still held.
    harness.StepSeconds(0.2);
    GameLoading::Show(false);
    EXPECT_FALSE(GameMan::pausedGamePlay());
    EXPECT_EQ(GameMan::lockInputCount(), 0);
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
    // Runs past the point where the zoom would have ended; a late completion would release the
    // locks a second time and upset the counts.
    harness.StepSeconds(1.0);
    EXPECT_FALSE(GameMan::pausedGamePlay());
    EXPECT_EQ(GameMan::lockInputCount(), 0);
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
}

TEST_F(GameLoadingTest, TheBarNeverGoesBackExceptToZero) {
    GameLoading* screen = OpenSettled();
    ASSERT_NE(screen, nullptr);
    GameLoading::SetProgress(0.5f);
    harness.StepSeconds(1.0);
    // Arrives while the bar is still on its way to 0.5 and must neither lower the target nor
    // restart the movement.
    GameLoading::SetProgress(0.3f);
    // 1.0 + 2.1 = 3.1 s since the first call, just past the three seconds a slow move takes.
    harness.StepSeconds(2.1);
    EXPECT_FLOAT_EQ(GameLoading::progress(), 0.5f);
    EXPECT_FLOAT_EQ(screen->realProgress(), 0.5f);
    EXPECT_EQ(screen->textProgressRate->text(), "50.0%");

    GameLoading::SetProgress(0.5f);  // not above: ignored too
    // Zero is the one lower value that is accepted: it empties the bar and the percentage at once,
    // without a tween.
    GameLoading::SetProgress(0.0f);
    EXPECT_FLOAT_EQ(Bar(screen), 0.0f);
    EXPECT_EQ(screen->textProgressRate->text(), "");
    harness.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Bar(screen), 0.0f) << "the running tween was killed";
    GameLoading::SetProgress(0.3f);
    harness.StepSeconds(3.05);
    EXPECT_FLOAT_EQ(Bar(screen), 0.3f) << "after a reset, lower values count again";

    GameLoading::Show(false);
    // With no screen open both calls are ignored, so the progress still reads 0.
    GameLoading::SetProgress(0.9f);
    GameLoading::ShowProgress("ignored", true);
    EXPECT_FLOAT_EQ(GameLoading::progress(), 0.0f);
}

TEST_F(GameLoadingTest, HighValuesReachTheBarFastAndLowOnesSlowly) {
    struct Case {
        float value;
        double seconds;
        const char* percent;
    };
    // The middle value takes 3 s while 0.8 and 0.9 take 0.3 s, so the speed depends on the value
    // asked for.
    for (const Case& c : {Case{0.9f, 0.3, "90.0%"}, Case{0.5f, 3.0, "50.0%"}, Case{0.8f, 0.3, "80.0%"}}) {
        SCOPED_TRACE(c.value);
        GameLoading* screen = OpenSettled();
        ASSERT_NE(screen, nullptr);
        GameLoading::SetProgress(c.value);
        // At 80% of the time, 0.24 s for 0.9 or 2.4 s for 0.5, the bar must be moving but not
        // there yet.
        harness.StepSeconds(c.seconds * 0.8);
        EXPECT_LT(Bar(screen), c.value - 0.001f);
        EXPECT_GT(Bar(screen), 0.0f);
        harness.StepSeconds(c.seconds * 0.2 + 0.02);
        EXPECT_FLOAT_EQ(Bar(screen), c.value);
        EXPECT_EQ(screen->textProgressRate->text(), c.percent);
        // Each case needs a fresh screen: after 0.9, the lower 0.5 would otherwise be ignored.
        GameLoading::Clear();
        harness.StepFrames(1);
    }
}

TEST_F(GameLoadingTest, TheStatusLineRunsItsDotsOnGameTimeUntilHidden) {
    GameLoading* screen = OpenSettled();
    ASSERT_NE(screen, nullptr);
    UI::ActiveToggler& elements = *screen->toggleElement;
    EXPECT_FALSE(elements.GetToggle(GameLoading::kGaugeElement));
    EXPECT_FALSE(elements.GetToggle(GameLoading::kStatusElement));

    GameLoading::ShowProgress("Downloading", true);
    EXPECT_TRUE(elements.GetToggle(GameLoading::kGaugeElement));
    EXPECT_TRUE(elements.GetToggle(GameLoading::kStatusElement));
    EXPECT_EQ(screen->textStatus->text(), "Downloading");
    UI::UIText& dots = *screen->textStatusDot;
    // Half speed: each step takes 0.6 s of real time.
    engine::Time::SetScale(0.5f);
    // Starts with the text as it is before any step, so four more samples cover a full round back
    // to empty.
    std::vector<std::string> seen{dots.text()};
    for (int i = 0; i < 4; ++i) {
        // Doubled because game time runs at half speed. The 0.05 s margins add up to 0.25 s over
        // five steps, less than one 0.6 s step, so no sample skips a text.
        harness.StepSeconds(2 * GameLoading::kDotSeconds + 0.05);
        seen.push_back(dots.text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", ".", "..", "...", ""}));
    harness.StepSeconds(2 * GameLoading::kDotSeconds + 0.05);
    // A dot must be showing here, or the return to the empty text below would prove nothing.
    ASSERT_EQ(dots.text(), ".");

    // A new status starts the dots again from the empty text.
    GameLoading::ShowProgress("Unpacking", false);
    EXPECT_EQ(dots.text(), "");
    EXPECT_FALSE(elements.GetToggle(GameLoading::kGaugeElement));

    GameLoading::HideProgress();
    EXPECT_FALSE(elements.GetToggle(GameLoading::kStatusElement));
    // Keeps whatever text the dots stopped at, since only the standstill matters.
    const std::string stopped = dots.text();
    harness.StepSeconds(2.0);
    EXPECT_EQ(dots.text(), stopped) << "the dots stopped with the status line";
}

TEST_F(GameLoadingTest, DebugTextAndWaitingForAConditionBelongToTheOpenScreen) {
    // The text given before the screen exists is dropped, not kept for the next opening.
    GameLoading::SetDebugStr("ignored while closed");
    GameLoading* screen = OpenSettled();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->debugText->text(), "");
    GameLoading::SetDebugStr("bundle 3/7");
    EXPECT_EQ(screen->debugText->text(), "bundle 3/7");

    int calls = 0;
    bool ready = false;
    // The condition is checked once at the call and then once a frame: 1 + 3 = 4 calls, the fifth
    // finds it ready, and after that it is not asked again.
    engine::Routine wait = screen->WaitForSomething([&] {
        ++calls;
        return ready;
    });
    EXPECT_EQ(calls, 1) << "checked at once";
    harness.StepFrames(3);
    EXPECT_EQ(calls, 4);
    ready = true;
    harness.StepFrames(1);
    EXPECT_TRUE(wait.IsCompleted());
    harness.StepFrames(3);
    EXPECT_EQ(calls, 5);

    // A wait still running ends with the screen.
    ready = false;
    // The immediate check makes this the sixth call; closing the screen must stop the routine
    // before it can make a seventh.
    engine::Routine cut = screen->WaitForSomething([&] {
        ++calls;
        return ready;
    });
    GameLoading::Show(false);
    harness.StepFrames(2);
    EXPECT_FALSE(cut.IsRunning());
    EXPECT_EQ(calls, 6);
}

}  // namespace
