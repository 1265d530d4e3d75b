// The wait overlay (shared by overlapping waits, each ended by Hide or its own limit), the blind
// behind a screen, the input blocker and the counted web overlay, with the back-key lock each holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventSystem.h"
#include "ui/AndroidBack.h"
#include "ui/UIIDEx.h"
#include "ui/UITestScreens.h"
#include "ui/loading/Blind.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingTemplates.h"
#include "ui/loading/Pop_Block.h"
#include "ui/loading/WebLoading.h"

namespace {

using UI::Loading;

// Shared base for the overlay tests. The back-key lock, the web request count and the time scale
// are reached through static calls and not through the fixture, so a test that leaves one of them
// changed would affect the next.
class LoadingTest : public uitest::UIFixture {
protected:
    // Clears the web overlay's requests here as well as in the destructor, so a count left behind
    // elsewhere cannot keep an overlay open or closed at the wrong moment.
    LoadingTest() : UIFixture({UIID::Pop_Option, UIID::Pop_Pause}) {
        TemplateRegistry::Register(engine::Templates::Get(), "ui-loading", UI::LoadingTemplates::List());
        UI::WebLoading::Clear();
    }
    ~LoadingTest() override {
        UI::WebLoading::Clear();
        // Tests here slow or stop the clock. Without this reset, later tests that step game time
        // would wait too long or forever.
        engine::Time::SetScale(1.0f);
    }

    // Counts just the warning for a Hide that had no matching Show, so other log output does not
    // disturb the checks.
    size_t Warnings() {
        return harness.LogLines().Count(engine::LogLevel::Warning, Loading::kHideWithoutShow);
    }
    // The canvas may return no list at all, which counts as zero open overlays.
    int OpenOverlays() const {
        const auto* list = game->GetOpenedList(UIID::Loading);
        return list ? static_cast<int>(list->size()) : 0;
    }

    std::vector<std::string> hidden;
    // Makes an onHide callback that appends its name to hidden. The order of the names is
    // therefore the order in which the waits ended, and a repeated name would reveal a callback
    // that ran twice. The callback captures this, so it must not run after the fixture is gone.
    engine::Delegate<void()> Note(const std::string& name) {
        return [this, name] { hidden.push_back(name); };
    }
};

TEST_F(LoadingTest, ShowWithALimitClosesItselfAfterThatMuchGameTime) {
    Loading* overlay = Loading::Show(1.0f, Note("f"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Loading::In(), overlay);
    EXPECT_EQ(overlay->uiCanvas.Get(), game) << "opened on UIGame, not on the row's canvas";
    EXPECT_TRUE(AndroidBack::locked());

    // Game time: half speed doubles the wait.
    engine::Time::SetScale(0.5f);
    // At half speed 1.5 real seconds are 0.75 s of game time, short of the limit of 1. The next
    // 0.6 s bring the total to 2.1 real seconds, or 1.05 s of game time, which is past it.
    harness.StepSeconds(1.5);
    EXPECT_TRUE(overlay->IsOpened());
    EXPECT_TRUE(hidden.empty());
    harness.StepSeconds(0.6);
    EXPECT_FALSE(overlay->IsOpened());
    EXPECT_EQ(hidden, std::vector<std::string>{"f"});
    EXPECT_FALSE(AndroidBack::locked());
    EXPECT_EQ(AndroidBack::lockedCount(), 0);

    Loading::Hide();  // the overlay closed by itself: nothing to say
    EXPECT_EQ(Warnings(), 0u);
    EXPECT_EQ(Loading::In(), nullptr);
    // Gives a timer that was left running the chance to fire again; the callback count must stay
    // at one.
    harness.StepSeconds(2.0);
    EXPECT_EQ(hidden.size(), 1u) << "onHide runs once";
}

TEST_F(LoadingTest, ARealTimeLimitEndsTheWaitWhileTheGameIsPaused) {
    engine::Time::SetScale(0.0f);
    Loading* overlay = Loading::ShowRealTime(1.0f);
    ASSERT_NE(overlay, nullptr);
    // With the scale at 0 no game time passes, so just the real clock can end this wait: it is
    // open at 0.9 s and closed at 1.1 s.
    harness.StepSeconds(0.9);
    EXPECT_TRUE(overlay->IsOpened());
    harness.StepSeconds(0.2);
    EXPECT_FALSE(overlay->IsOpened()) << "real seconds, not game time";
    EXPECT_FALSE(AndroidBack::locked());

    // The counterpart with a game-time limit: three real seconds add nothing to a stopped clock,
    // so it takes the Hide below to end it.
    Loading* gameTime = Loading::Show(1.0f);
    harness.StepSeconds(3.0);
    EXPECT_TRUE(gameTime->IsOpened()) << "a game-time limit still waits for the game";
    Loading::Hide();
}

TEST_F(LoadingTest, HideEndsAnUnlimitedWaitAndASecondHideWarns) {
    Loading* overlay = Loading::Show(0.0f, Note("f"));
    harness.StepSeconds(5.0);
    EXPECT_TRUE(overlay->IsOpened()) << "no limit";
    Loading::Hide();
    EXPECT_EQ(hidden, std::vector<std::string>{"f"});
    EXPECT_FALSE(overlay->IsOpened());
    EXPECT_TRUE(game->IsInPool("System/Loading", overlay->Owner()));
    EXPECT_FALSE(AndroidBack::locked());
    EXPECT_EQ(Warnings(), 0u);
    // This wait was already ended by a Hide, not by its own limit, so a further Hide is a mismatch
    // and is logged. It must not release the lock again, which would take the count below 0.
    Loading::Hide();
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
}

// Two waits overlap (a purchase and a cloud save): one overlay, one lock, held until both ended.
TEST_F(LoadingTest, OverlappingShowsShareOneOverlayUntilTheLastOneEnds) {
    Loading* first = Loading::Show(0.0f, Note("a"));
    Loading* second = Loading::Show(0.0f, Note("b"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(OpenOverlays(), 1);
    EXPECT_EQ(first->requestCount(), 2);
    EXPECT_EQ(AndroidBack::lockedCount(), 1);

    // Among waits without a limit, Hide ends the one shown last, so b reports before a. The
    // overlay and its single lock stay until the request count, 2 at this point, is used up.
    Loading::Hide();
    EXPECT_EQ(hidden, std::vector<std::string>{"b"});
    EXPECT_TRUE(first->IsOpened());
    EXPECT_TRUE(AndroidBack::locked());
    EXPECT_EQ(Loading::In(), first);

    Loading::Hide();
    EXPECT_EQ(hidden, (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(first->IsOpened());
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(LoadingTest, AWaitWithALimitEndsByItselfAndHideEndsTheOneWithout) {
    // One wait without a limit and one with a limit of 1 s share the overlay. The order of the two
    // Show calls is swapped in the second half, so the result cannot depend on which came first.
    Loading* overlay = Loading::Show(0.0f, Note("purchase"));
    Loading::Show(1.0f, Note("scene"));
    // The limited wait was shown last, but Hide belongs to the wait that cannot end by itself.
    Loading::Hide();
    EXPECT_EQ(hidden, std::vector<std::string>{"purchase"});
    EXPECT_TRUE(overlay->IsOpened());
    EXPECT_TRUE(AndroidBack::locked());
    // The limited wait is still counting after the other one ended, and its running out is what
    // finally closes the overlay and frees the back key.
    harness.StepSeconds(1.1);
    EXPECT_EQ(hidden, (std::vector<std::string>{"purchase", "scene"}));
    EXPECT_FALSE(overlay->IsOpened());
    EXPECT_FALSE(AndroidBack::locked());

    // A limit that runs out first leaves the other wait holding the overlay.
    Loading::Show(1.0f, Note("timed"));
    Loading::Show(0.0f, Note("held"));
    // After 1.1 s the limited wait is over, but the overlay must remain for the one that is still
    // held.
    harness.StepSeconds(1.1);
    EXPECT_EQ(hidden.back(), "timed");
    EXPECT_TRUE(Loading::In()->IsOpened());
    EXPECT_TRUE(AndroidBack::locked());
    Loading::Hide();
    EXPECT_EQ(hidden.back(), "held");
    EXPECT_FALSE(AndroidBack::locked());
}

TEST_F(LoadingTest, AClosedCanvasEndsEveryWaitAndReleasesTheLockOnce) {
    Loading::Show(0.0f, Note("a"));
    Loading::Show(30.0f, Note("b"));
    // Closing from outside ends the waits in the order they were shown, a before b, unlike Hide,
    // which takes the newest first. Two waits share one lock, so releasing it once per wait would
    // leave the count at -1.
    game->CloseAll(true);
    EXPECT_EQ(hidden, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
    // Runs past the 30 s limit of b, whose callback has already been called by the close.
    harness.StepSeconds(31.0);
    EXPECT_EQ(hidden.size(), 2u) << "the cancelled limit does not fire later";
    // A caller whose wait was ended by the canvas still makes its matching Hide, and that must not
    // count as a mismatch.
    Loading::Hide();
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(LoadingTest, AnOnHideThatShowsAgainGetsAnOverlayOfItsOwn) {
    // The callback of the ending wait starts another one while the first is still being hidden.
    // The new wait must survive that hide: afterwards one overlay is open, one lock is held, and a
    // single Hide ends it.
    Loading::Show(0.0f, [this] { Loading::Show(0.0f, Note("next")); });
    Loading::Hide();
    Loading* next = Loading::In();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsOpened());
    EXPECT_EQ(OpenOverlays(), 1);
    EXPECT_EQ(AndroidBack::lockedCount(), 1);
    Loading::Hide();
    EXPECT_EQ(hidden, std::vector<std::string>{"next"});
    EXPECT_EQ(AndroidBack::lockedCount(), 0);
}

// --- blind ---

class BlindTest : public LoadingTest {
protected:
    // Links a blind to the screen and opens it on the game canvas. The two flags decide whether a
    // tap closes the screen and whether the blind is visible.
    UI::Blind* OpenBlindFor(UIObject* screen, bool closeOnClick, bool dark) {
        return UI::Blind::Set(screen, closeOnClick, dark)->Open(game);
    }
};

TEST_F(BlindTest, ABlindThatClosesOnATapClosesItsScreenByTapOrBackKey) {
    // Runs the same checks for both ways of closing. Either one closes the screen, and the blind
    // goes with it, so no back-key handler may be left for the second pass.
    for (bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "back key" : "tap");
        UIObject* screen = game->Open(UIID::Pop_Option);
        UI::Blind* blind = OpenBlindFor(screen, true, true);
        ASSERT_NE(blind, nullptr);
        EXPECT_EQ(blind->linkedObject.Get(), screen);
        EXPECT_FLOAT_EQ(blind->imageBlind->Alpha(), 1.0f);
        EXPECT_FALSE(AndroidBack::locked()) << "it takes the back key instead of locking it";
        // The blind has one handler on the back-key stack and holds no lock, since a lock would
        // keep the key from reaching that handler.
        EXPECT_EQ(AndroidBack::count(), 1);

        if (byBackKey) {
            AndroidBack::Press();
        } else {
            EXPECT_TRUE(blind->buttonClose->Press());
        }
        EXPECT_FALSE(game->IsOpened(screen));
        EXPECT_FALSE(game->IsOpened(blind)) << "the screen's close closed its blind";
        EXPECT_EQ(AndroidBack::count(), 0);
        EXPECT_EQ(AndroidBack::lockedCount(), 0);
        harness.StepFrames(1);
    }
}

TEST_F(BlindTest, AClearBlindLocksTheBackKeyAndClosesWithItsScreenOnly) {
    UIObject* screen = game->Open(UIID::Pop_Option);
    UI::Blind* blind = OpenBlindFor(screen, false, false);
    EXPECT_FLOAT_EQ(blind->imageBlind->Alpha(), 0.0f);
    EXPECT_TRUE(AndroidBack::locked());
    // The button can still be pressed on a blind that does not close on a tap, so the check is on
    // the outcome: the screen stays open.
    blind->buttonClose->Press();
    EXPECT_TRUE(game->IsOpened(screen)) << "a tap closes nothing";

    blind->Close();
    EXPECT_TRUE(game->IsOpened(screen)) << "closing the blind alone leaves its screen";
    EXPECT_FALSE(AndroidBack::locked());

    UI::Blind* again = OpenBlindFor(screen, false, true);
    EXPECT_EQ(again, blind) << "pooled";
    // The link runs one way: closing the screen closes its blind, while closing the blind left the
    // screen open. The link must be empty afterwards, because the same pooled blind may next serve
    // another screen.
    screen->Close();
    EXPECT_FALSE(game->IsOpened(again));
    EXPECT_FALSE(AndroidBack::locked());
    EXPECT_EQ(again->linkedObject.Get(), nullptr);
}

TEST_F(BlindTest, SetReadsTheScreensOptionsAndClosingLeavesAHandlerPushedAbove) {
    UIObject* screen = game->Open(UIID::Pop_Option);
    // With no flags passed, Set takes both from the screen's options, and Popup turns both on.
    screen->uiOpt = UIOpt::Popup;
    const auto param = UI::Blind::Set(screen);
    EXPECT_TRUE(param->closeOnClick);
    EXPECT_TRUE(param->blind);
    UI::Blind* blind = param->Open(game);

    // Puts a handler on top of the blind's own. Closing the blind has to take its handler out from
    // below; popping the top one instead would leave the blind's handler in place, and the next
    // press would not reach "above".
    std::vector<std::string> pressed;
    AndroidBack::Push([&pressed] { pressed.push_back("above"); });
    blind->Close();
    ASSERT_EQ(AndroidBack::count(), 1) << "only the blind's own handler went";
    AndroidBack::Press();
    EXPECT_EQ(pressed, std::vector<std::string>{"above"});
    EXPECT_TRUE(game->IsOpened(screen));
}

// --- blocker and web overlay ---

TEST_F(LoadingTest, TheBlockerSwallowsTapsAndLocksTheBackKeyWhileOpen) {
    // The image gives the lower screen something the raycast can hit. That makes the two hits
    // comparable: the blocker while it is open, and this screen at the same point once the blocker
    // is closed.
    UIObject* below = game->Open(UIID::Pop_Pause);
    below->Owner()->AddComponent<engine::Image>();
    UIObject* block = UIIDEx::Open(UIID::Pop_Block);
    ASSERT_NE(dynamic_cast<UI::Pop_Block*>(block), nullptr);
    EXPECT_TRUE(AndroidBack::locked());

    engine::PointerEventSystem& pointer = harness.GetView()->Pointer();
    const glm::vec2 centre(engine::Screen::kDefaultWidth / 2.0f, engine::Screen::kDefaultHeight / 2.0f);
    auto hit = pointer.Raycast(centre);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), block->Owner());

    block->Close();
    EXPECT_FALSE(AndroidBack::locked());
    // Lets one frame pass after the close before the same point is tested again.
    harness.StepFrames(1);
    hit = pointer.Raycast(centre);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), below->Owner());
}

TEST_F(LoadingTest, TheWebOverlayOpensOnceAndClosesWhenEveryRequestIsReleased) {
    engine::Templates::Get().Instantiate("UI/UIOverlay");  // the canvas its row names
    UI::WebLoading::Show(true);
    UI::WebLoading* overlay = UI::WebLoading::In();
    ASSERT_NE(overlay, nullptr);
    UI::WebLoading::Show(true);
    EXPECT_EQ(UI::WebLoading::In(), overlay);
    EXPECT_EQ(UI::WebLoading::requestedCount(), 2);
    EXPECT_EQ(AndroidBack::lockedCount(), 1);

    // Two requests are open, so the first release brings the count to 1 and the overlay stays; the
    // second brings it to 0 and closes it.
    UI::WebLoading::Show(false);
    EXPECT_TRUE(overlay->IsOpened());
    UI::WebLoading::Show(false);
    EXPECT_FALSE(overlay->IsOpened());
    EXPECT_EQ(UI::WebLoading::In(), nullptr);
    EXPECT_FALSE(AndroidBack::locked());

    // One release too many is refused, so the next request still closes its overlay.
    UI::WebLoading::Show(false);
    // The count stops at 0. At -1, the request that follows would only bring it back to 0 and its
    // release would no longer match.
    EXPECT_EQ(UI::WebLoading::requestedCount(), 0);
    UI::WebLoading::Show(true);
    UI::WebLoading::Show(false);
    EXPECT_EQ(UI::WebLoading::In(), nullptr);
    EXPECT_EQ(OpenOverlays(), 0);

    int checks = 0;
    UI::WebLoading::Show(true);
    // The condition becomes true on its third check: one inside the call and two on later frames.
    // Five frames are more than needed, so a count that stays at 3 also shows that polling stops
    // once the condition holds.
    engine::Routine waiting = UI::WebLoading::In()->WaitForSomething([&checks] { return ++checks == 3; });
    EXPECT_EQ(checks, 1) << "checked at once";
    harness.StepFrames(5);
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(waiting.IsCompleted());
}

}  // namespace
