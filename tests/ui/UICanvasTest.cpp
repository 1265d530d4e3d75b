// Canvases: the open steps in order, instances and pools, the close-all rules, sorting layers,
// the front order, the registry and the failures that must give none rather than a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UITestScreens.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIDef.h"
#include "ui/UIIDEx.h"

namespace {

using engine::Object;
using uitest::Journal;
using uitest::ProbeScreen;

// The fixture registers a screen template for the ids it is given here. Pan_Shop and
// Pop_StarReward have to stay out: the test of missing templates needs the first to have none and
// registers the second itself, without a screen class.
const std::vector<UIID> kProbes = {UIID::Pop_Notice, UIID::Pop_Alert, UIID::ShortMsg, UIID::Pop_Option,
                                   UIID::Pop_Pause,  UIID::Pan_Stage, UIID::Blind,    UIID::Pan_Lobby,
                                   UIID::Pop_Cheat,  UIID::Pop_Review};

// Gives the tests the canvas with its three open and close events tied to the shared journal. The
// probe screens write their own hooks to the same journal, so one list shows the order of canvas
// events and screen hooks together.
class UICanvasTest : public uitest::UIFixture {
protected:
    UICanvasTest() : UIFixture(kProbes) {
        // The suffixes differ from the probe's hook lines only in case and ending, onOpenUI
        // against OnOpen, so expected journals must be spelled exactly. The listeners capture
        // nothing and read the name from the screen they are handed.
        game->onOpenUI.Add([](UIObject* s) { Journal().push_back(s->uiName + ":onOpenUI"); });
        game->onOpenedUI.Add([](UIObject* s) { Journal().push_back(s->uiName + ":onOpenedUI"); });
        game->onClosedUI.Add([](UIObject* s) { Journal().push_back(s->uiName + ":onClosedUI"); });
    }

    // Gives the names of the closed screens in the order their closes finished. The 11 cut off is
    // the length of ":onClosedUI", so "Game/Pop_Alert:onClosedUI" gives "Game/Pop_Alert". The
    // probe's own ":OnClose" lines do not match and are passed over.
    std::vector<std::string> Closed() const {
        std::vector<std::string> out;
        for (const std::string& line : Journal()) {
            if (line.ends_with(":onClosedUI")) out.push_back(line.substr(0, line.size() - 11));
        }
        return out;
    }
};

TEST_F(UICanvasTest, OnOpenRunsBeforeRegistrationAndLayerOnOpenCompleteAfterBoth) {
    ProbeScreen* notice = Open(UIID::Pop_Notice);
    ASSERT_NE(notice, nullptr);
    // The object is named after the row's resource path, not after the id. The same path names the
    // pool and starts the journal lines.
    EXPECT_EQ(notice->Owner()->Name(), "Game/Pop_Notice");
    EXPECT_EQ(notice->Owner()->Parent(), game->Owner());

    // atOpen and atComplete hold what the probe saw inside its two hooks. In OnOpen a screen can
    // already reach its canvas, but it is not in the opened list yet and its layer is not final,
    // so code that needs either belongs in OnOpenComplete.
    EXPECT_TRUE(notice->atOpen.hasCanvas);
    EXPECT_FALSE(notice->atOpen.listed);
    EXPECT_EQ(notice->atOpen.layer, "UI_0") << "still the template's layer";
    EXPECT_TRUE(notice->atComplete.listed);
    EXPECT_EQ(notice->atComplete.layer, "UI_1") << "one above the canvas's own";

    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Game/Pop_Notice:onOpenUI", "Game/Pop_Notice:OnOpen",
                                        "Game/Pop_Notice:onOpenedUI", "Game/Pop_Notice:OnOpenComplete"}));
    EXPECT_EQ(game->openedCount(), 1);
    EXPECT_EQ(game->GetLastOpened(), notice);
    // PopAni: the open animation starts from half size.
    EXPECT_FLOAT_EQ(notice->Owner()->Tf().LocalScale().x, 0.5f);
}

// Pooling must not limit a screen to one instance: while the first is open it is not in the pool,
// so the second opening has to make another.
TEST_F(UICanvasTest, APooledScreenOpenedTwiceGivesTwoInstancesThatBothGoBackToThePool) {
    ProbeScreen* first = Open(UIID::Pop_Notice);
    ProbeScreen* second = Open(UIID::Pop_Notice);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(game->IsOpened(first));
    EXPECT_TRUE(game->IsOpened(second));
    EXPECT_EQ(game->GetLastOpened(UIID::Pop_Notice), second);
    ASSERT_NE(game->GetOpenedList(UIID::Pop_Notice), nullptr);
    EXPECT_EQ(game->GetOpenedList(UIID::Pop_Notice)->size(), 2u);

    game->CloseAll(UIID::Pop_Notice);
    EXPECT_EQ(Closed(), (std::vector<std::string>{"Game/Pop_Notice", "Game/Pop_Notice"}));
    EXPECT_EQ(game->openedCount(), 0);
    // Going back to the pool keeps the object alive but inactive, marks the screen closed and cuts
    // its link to the canvas. Code that holds on to a pooled screen therefore can't use IsAlive to
    // tell whether it is still open.
    for (ProbeScreen* each : {first, second}) {
        EXPECT_TRUE(each->IsAlive());
        EXPECT_FALSE(each->Owner()->ActiveSelf());
        EXPECT_TRUE(game->IsInPool("Game/Pop_Notice", each->Owner()));
        EXPECT_TRUE(each->isClosed);
        EXPECT_EQ(each->uiCanvas, nullptr);
    }
    EXPECT_TRUE(game->GetOpenedList(UIID::Pop_Notice)->empty()) << "the list stays, empty";

    ProbeScreen* again = Open(UIID::Pop_Notice);
    // Either instance will do, since both are in the pool and the order in which it hands them out
    // is not fixed here.
    EXPECT_TRUE(again == first || again == second);
    EXPECT_TRUE(again->Owner()->ActiveSelf());
    EXPECT_FALSE(again->isClosed);

    // A screen that is not pooled is destroyed.
    ProbeScreen* alert = Open(UIID::Pop_Alert);
    alert->Close();
    EXPECT_FALSE(alert->IsAlive());
    EXPECT_FALSE(game->HasPool("Game/Pop_Alert"));
}

TEST_F(UICanvasTest, OpenOnceOpensNothingWhileAnInstanceIsOpen) {
    UIObject* first = game->OpenOnce(UIID::Pop_Option);
    ASSERT_NE(first, nullptr);
    // A refused opening gives null, just as a failed one does, so callers must check the result
    // even when the screen's template exists.
    EXPECT_EQ(game->OpenOnce(UIID::Pop_Option), nullptr);
    EXPECT_EQ(UIIDEx::OpenOnce(UIID::Pop_Option), nullptr);
    EXPECT_EQ(game->openedCount(), 1);
    EXPECT_EQ(game->GetOpenedList(UIID::Pop_Option)->size(), 1u);

    first->Close();
    harness.StepFrames(1);
    EXPECT_NE(UIIDEx::OpenOnce(UIID::Pop_Option), nullptr);
}

TEST_F(UICanvasTest, CloseAllKeepingConstClosesFromTheTopDown) {
    Open(UIID::Pop_Alert);   // A
    Open(UIID::ShortMsg);    // S, Const
    Open(UIID::Pop_Option);  // B
    // True keeps the Const screens. Opened as A, S, B, the list is walked from its end: B closes,
    // S is skipped and A closes, which leaves S alone in the list.
    game->CloseAll(true);
    EXPECT_EQ(Closed(), (std::vector<std::string>{"Game/Pop_Option", "Game/Pop_Alert"}));
    ASSERT_EQ(game->openedCount(), 1);
    EXPECT_EQ(game->GetLastOpened()->uiName, "Common/ShortMsg");

    Journal().clear();
    Open(UIID::Pop_Pause);
    // False spares nothing. The list is now ShortMsg and Pop_Pause, and it again closes from the
    // end, so the Const screen goes last.
    game->CloseAll(false);
    EXPECT_EQ(Closed(), (std::vector<std::string>{"Game/Pop_Pause", "Common/ShortMsg"}));
    EXPECT_EQ(game->openedCount(), 0);

    game->CloseAll(UIID::Pop_Review);  // never opened: nothing
    // An id that was never opened has no list at all, while one that was opened and closed keeps
    // an empty list. Callers have to handle both null and empty.
    EXPECT_EQ(game->GetOpenedList(UIID::Pop_Review), nullptr);
}

// What the scene manager relies on: every canvas closes all but its Const screens, and leaving the
// battle scene closes the non-Const screens of "UIGame" by itself.
TEST_F(UICanvasTest, SceneChangesCloseTheNonConstScreens) {
    // The fixture makes only the "UIGame" canvas, so the second one is created here. Instantiating
    // it is enough for UIOverlay::In to find it.
    Object* overlayObject = engine::Templates::Get().Instantiate("UI/UIOverlay");
    UICanvas* overlay = UIOverlay::In();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Owner(), overlayObject);
    // The row of Pop_Option names "UIGame", yet Open on a canvas puts the screen on that very
    // canvas. The row's canvas counts only when opening through UIIDEx.
    overlay->Open(UIID::Pop_Option);
    Open(UIID::ShortMsg);
    Open(UIID::Pop_Alert);
    UICanvas::CloseAllCanvases(true);
    EXPECT_EQ(overlay->openedCount(), 0);
    ASSERT_EQ(game->openedCount(), 1);
    EXPECT_EQ(game->GetLastOpened()->uiName, "Common/ShortMsg");

    struct Case {
        GameScene unloaded, next;
        bool closes;
    };
    // Screens close only when the battle scene is the one unloaded and the next scene is a
    // different one. Reloading Game into Game keeps them, and so does leaving the lobby for the
    // battle.
    const Case cases[] = {{GameScene::Game, GameScene::Lobby, true},
                          {GameScene::Game, GameScene::Game, false},
                          {GameScene::Lobby, GameScene::Game, false},
                          {GameScene::Game, GameScene::PvpDefense, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.unloaded) + " -> " + engine::ToString(c.next));
        UIObject* alert = game->Open(UIID::Pop_Alert);
        // The handler is called directly, so no scene has to be loaded. ShortMsg, opened before
        // the loop, stays open through all four cases and shows that a Const screen survives even
        // where the others close.
        game->OnSceneUnloaded(c.unloaded, c.next);
        EXPECT_EQ(game->IsOpened(alert), !c.closes);
        EXPECT_TRUE(game->IsOpened(UIID::ShortMsg));
        // A screen that survived its case is closed by hand so that the next case starts with
        // ShortMsg alone. Where the handler closed it, the unpooled screen is already destroyed,
        // hence the check.
        if (alert->IsAlive()) alert->Close();
    }
}

TEST_F(UICanvasTest, EachOpeningGoesOneLayerUpAndStopsAtTheLastUiLayer) {
    const UIID ids[] = {UIID::Pop_Alert, UIID::Pop_Option, UIID::Pop_Pause,  UIID::Pan_Lobby,
                        UIID::Pop_Cheat, UIID::Pop_Review, UIID::Pop_Notice, UIID::Pop_Notice};
    // The canvas's own layer is UI_0, so the first opening gets UI_1 and the sixth UI_6. The
    // seventh and eighth would go past the last layer and stay on UI_6, where the layer no longer
    // tells them apart.
    const char* expected[] = {"UI_1", "UI_2", "UI_3", "UI_4", "UI_5", "UI_6", "UI_6", "UI_6"};
    for (size_t i = 0; i < std::size(ids); ++i) {
        SCOPED_TRACE(i);
        ProbeScreen* screen = Open(ids[i]);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->sortingLayerName(), expected[i]);
        // The inactive panel below took the layer and kept its own order.
        auto* panel = screen->Owner()->Find("Panel")->GetComponent<SortingLayerCanvas>();
        EXPECT_EQ(panel->sortingLayerName(), expected[i]);
        EXPECT_EQ(panel->ownSortingOrder(), 3);
    }

    // With FixedLayer the screen keeps the layer it has.
    UIObject* fixed = game->OpenInstance("Game/Pop_Alert", false);
    ASSERT_NE(fixed, nullptr);
    fixed->SetSortingLayer("UI_2", true);
    // Eight screens are open by now, so without the flag this one would be moved to UI_6. Staying
    // on UI_2 shows that the flag skips the layer step while the screen is still registered as
    // opened.
    game->OpenObject(fixed, nullptr, UIOpt::FixedLayer);
    EXPECT_EQ(fixed->sortingLayerName(), "UI_2");
    EXPECT_TRUE(game->IsOpened(fixed));
}

// An order in the row keeps a screen at the end of the canvas's children, however many open after
// it. With orders 1 and 0 and one screen without an order, the last three children are Pop_Alert,
// Pan_Stage and Blind, although Pop_Alert opened last.
TEST_F(UICanvasTest, AlwaysOnTopScreensStayLastWithTheSmallestOrderVeryLast) {
    UIObject* stage = game->Open(UIID::Pan_Stage);  // order 1
    UIObject* blind = game->Open(UIID::Blind);      // order 0
    UIObject* later = game->Open(UIID::Pop_Alert);
    Object* root = game->Owner();
    const int n = static_cast<int>(root->ChildCount());
    EXPECT_EQ(blind->Owner()->SiblingIndex(), n - 1);
    EXPECT_EQ(stage->Owner()->SiblingIndex(), n - 2);
    EXPECT_EQ(later->Owner()->SiblingIndex(), n - 3);

    // Closing a screen whose row has an order removes its entry: a new screen then goes after it.
    const engine::Ref<UIObject> stageRef(stage);
    stage->Close();
    harness.StepFrames(1);
    UIObject* next = game->Open(UIID::Pop_Option);
    game->BringToFront(stageRef.Get());  // destroyed: ignored
    const int m = static_cast<int>(root->ChildCount());
    EXPECT_EQ(blind->Owner()->SiblingIndex(), m - 1);
    // Only Blind still holds a place at the end, so the new screen comes directly before it. An
    // entry left behind by the closed stage would disturb this count.
    EXPECT_EQ(next->Owner()->SiblingIndex(), m - 2);
}

TEST_F(UICanvasTest, ClosingRunsHooksParametersLinksAndCloseOnceInOrder) {
    ProbeScreen* main = Open(UIID::Pop_Option);
    ProbeScreen* linkedOpen = Open(UIID::Pop_Alert);
    ProbeScreen* linkedClosed = Open(UIID::Pop_Pause);
    main->AddLink(linkedOpen);
    main->AddLink(linkedClosed);
    linkedClosed->Close();
    main->onClose.Add([] { Journal().push_back("onClose"); });
    Journal().clear();  // keep only what the next close does
    main->Close([] { Journal().push_back("onCloseOnce"); });
    // The probe journals its OnClose after the base's (which raises onClose).
    EXPECT_EQ(Journal(), (std::vector<std::string>{"onClose", "Game/Pop_Option:OnClose",
                                                   "Game/Pop_Alert:OnClose", "Game/Pop_Alert:onClosedUI",
                                                   "onCloseOnce", "Game/Pop_Option:onClosedUI"}));
}

// Two screens linked to each other close once each: the second close of the first is refused.
TEST_F(UICanvasTest, ScreensLinkedBothWaysCloseOnceEach) {
    ProbeScreen* a = Open(UIID::Pop_Option);
    ProbeScreen* b = Open(UIID::Pop_Alert);
    a->AddLink(b);
    b->AddLink(a);
    a->Close();
    // Closing a closes b through the link before a has finished, and b's link back to a does
    // nothing. That is why b's line comes first.
    EXPECT_EQ(Closed(), (std::vector<std::string>{"Game/Pop_Alert", "Game/Pop_Option"}));
    EXPECT_EQ(game->openedCount(), 0);
}

TEST_F(UICanvasTest, AHideBackScreenHidesTheOthersUntilItCloses) {
    ProbeScreen* below = Open(UIID::Pop_Option);
    ProbeScreen* constant = Open(UIID::ShortMsg);
    ProbeScreen* closedMeanwhile = Open(UIID::Pop_Pause);
    int views = 0;
    game->onOpenView.Add([&](UIObject*) { ++views; });
    // The flag is passed with the opening, since the row of Pop_Alert does not have it. Hiding
    // therefore depends on how a screen is opened, not only on which screen it is.
    UIObject* view = game->OpenObject(game->OpenInstance("Game/Pop_Alert", false), nullptr, UIOpt::HideBack);
    EXPECT_EQ(views, 1);
    EXPECT_EQ(game->openedViewCount(), 1);
    EXPECT_TRUE(below->isHidden);
    EXPECT_FALSE(below->Owner()->ActiveSelf());
    EXPECT_FALSE(constant->isHidden) << "Const screens are never hidden";
    EXPECT_TRUE(constant->Owner()->ActiveSelf());

    // Closing a hidden pooled-or-not screen meanwhile: it is not shown again.
    game->Close(closedMeanwhile);
    view->Close();
    EXPECT_EQ(game->openedViewCount(), 0);
    EXPECT_FALSE(below->isHidden);
    EXPECT_TRUE(below->Owner()->ActiveSelf());
    // Owner is read only if the screen is still alive, because an unpooled screen is destroyed by
    // its close.
    EXPECT_TRUE(!closedMeanwhile->IsAlive() || !closedMeanwhile->Owner()->ActiveSelf());
}

// Clear resets the value but adds to its own counter, so a test can see both that the object was
// cleaned and how often.
struct CountedParam : UIObject::IParam {
    int value = 0;
    int cleared = 0;
    int32_t PoolAmount() const override { return 3; }
    void Clear() override {
        value = 0;
        ++cleared;
    }
};

TEST_F(UICanvasTest, PooledParametersComeBackClearedAtTheCloseOfTheirScreen) {
    std::shared_ptr<CountedParam> p = UIObject::NewParam<CountedParam>();
    ASSERT_NE(UIObject::ParamPoolOf<CountedParam>(), nullptr);
    // The first request fills the pool up to PoolAmount: 3 objects, of which one is handed out and
    // 2 remain. After the close the count is 3 again.
    EXPECT_EQ(UIObject::ParamPoolOf<CountedParam>()->Count(), 2u) << "PoolAmount - 1 spares";
    p->value = 7;
    ProbeScreen* screen = Open(UIID::Pop_Notice, p);
    EXPECT_EQ(screen->param, p);
    EXPECT_EQ(screen->lastParam, p);
    screen->Close();
    // The screen drops its parameter when it closes, and the object is cleared in the same step.
    // Code that keeps the pointer, as this test does, sees the reset values afterwards.
    EXPECT_EQ(screen->param, nullptr);
    EXPECT_EQ(p->cleared, 1);
    EXPECT_EQ(p->value, 0);
    EXPECT_EQ(UIObject::ParamPoolOf<CountedParam>()->Count(), 3u);

    // A plain data object reaches OnOpen but is neither kept nor pooled.
    struct Plain : UIParam {};
    auto plain = std::make_shared<Plain>();
    screen = Open(UIID::Pop_Notice, plain);
    EXPECT_EQ(screen->lastParam, plain);
    EXPECT_EQ(screen->param, nullptr);
    screen->Close();
    EXPECT_EQ(UIObject::ParamPoolOf<CountedParam>()->Count(), 3u);
}

// The listeners are added after the first opening has already raised its event, so only the two
// openings in the loop count. The run-time one fires at the first of them and is gone, the
// template one fires at both.
TEST_F(UICanvasTest, RunTimeListenersRunOnceTemplateListenersEveryTime) {
    int runTime = 0;
    ProbeScreen* screen = Open(UIID::Pop_Notice);
    screen->onOpen.AddTemplate([] { Journal().push_back("template"); });
    screen->onOpen.Add([&] { ++runTime; });
    screen->Close();
    for (int i = 0; i < 2; ++i) {
        ProbeScreen* again = Open(UIID::Pop_Notice);
        // The pool must hand back the same instance, or the listeners added above would not be on
        // it.
        ASSERT_EQ(again, screen);
        again->Close();
    }
    EXPECT_EQ(runTime, 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "template"), 2);
}

// A close callback given to a closed pooled screen is dropped, not kept for its next opening.
TEST_F(UICanvasTest, ACloseCallbackForAClosedPooledScreenDoesNotFireAtItsNextClose) {
    ProbeScreen* screen = Open(UIID::Pop_Notice);
    screen->Close();
    int calls = 0;
    screen->Close([&] { ++calls; });
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "Close callback dropped"), 1u);
    ProbeScreen* again = Open(UIID::Pop_Notice);
    ASSERT_EQ(again, screen);
    again->Close();
    EXPECT_EQ(calls, 0);

    // One given while the screen closes (from its own close hook) runs in that close.
    again = Open(UIID::Pop_Notice);
    // The inner call arrives while the outer close is still running, so its callback joins that
    // close instead of being dropped as in the first half.
    again->onClose.Add([&] { again->Close([&] { ++calls; }); });
    again->Close();
    EXPECT_EQ(calls, 1);
}

TEST_F(UICanvasTest, TheOpenAnimationRunsUnscaledAndRestartsFromHalfSize) {
    // With a scale of 0 no game time passes, so any growth within the next 0.1 seconds must come
    // from unscaled time.
    engine::Time::SetScale(0.0f);
    ProbeScreen* screen = Open(UIID::Pop_Notice);
    harness.StepSeconds(0.1);
    const float midway = screen->Owner()->Tf().LocalScale().x;
    EXPECT_GT(midway, 0.5f);
    screen->PlayOpenAni();  // completes the running one first, then from 0.5 to the full size again
    EXPECT_FLOAT_EQ(screen->Owner()->Tf().LocalScale().x, 0.5f);
    harness.StepSeconds(0.3);
    // The goal must be the full size again, not the size the first run had reached when it was cut
    // off.
    EXPECT_FLOAT_EQ(screen->Owner()->Tf().LocalScale().x, 1.0f);
}

TEST_F(UICanvasTest, CloseDelayClosesOnlyTheOpeningItWasAskedFor) {
    ProbeScreen* screen = Open(UIID::Pop_Notice);
    screen->CloseDelay(1.0f);
    harness.StepSeconds(0.5);
    EXPECT_TRUE(screen->IsOpened());
    screen->Close();  // pooled: deactivated, which ends the routine
    ProbeScreen* again = Open(UIID::Pop_Notice);
    ASSERT_EQ(again, screen);
    // That makes 1.5 seconds since the delay of 1 second was asked for. A routine that outlived
    // the first close would have closed the new opening by now.
    harness.StepSeconds(1.0);
    EXPECT_TRUE(again->IsOpened());
    again->CloseDelay(0.0f);
    // Even a delay of 0 works through the routine, so the test steps frames before it looks.
    harness.StepFrames(2);
    EXPECT_FALSE(again->IsOpened());
}

TEST_F(UICanvasTest, OpenIntervalWaitsGameSecondsThenOpens) {
    UIObject* opened = nullptr;
    game->OpenInterval(UIID::Pop_Alert, nullptr, 0.5f, [&](UIObject* s) { opened = s; });
    // At 0.4 seconds the wait of 0.5 is not over, and at 0.6 it is. The callback is how the caller
    // gets the screen, since the opening happens later.
    harness.StepSeconds(0.4);
    EXPECT_EQ(opened, nullptr);
    harness.StepSeconds(0.2);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(game->IsOpened(opened));
}

TEST_F(UICanvasTest, MissingRowsCanvasesAndTemplatesGiveNoneWithALogLine) {
    EXPECT_EQ(game->Open(UIID::Max), nullptr);
    EXPECT_EQ(game->Open(UIID::Pan_Shop), nullptr);
    // UIIDEx picks the canvas from the row, so it can fail before any template is looked for,
    // unlike Open on a known canvas.
    EXPECT_EQ(UIIDEx::Open(UIID::GameLoading), nullptr);  // its row names no canvas
    EXPECT_EQ(UIIDEx::Open(UIID::Loading), nullptr);      // "UIOverlay" not created
    EXPECT_EQ(game->openedCount(), 0);
    EXPECT_GE(harness.LogLines().Count(engine::LogLevel::Error, "no screen template UI/Game/Pan_Shop"), 1u);
    EXPECT_GE(harness.LogLines().Count(engine::LogLevel::Error, "no canvas to open Loading on"), 1u);

    // A template without a screen class is refused and its instance removed.
    TemplateRegistry::Register(engine::Templates::Get(), "test",
                               {{"UI/Game/Pop_StarReward", [](Object&) {}}});
    EXPECT_EQ(game->Open(UIID::Pop_StarReward), nullptr);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "carries no screen"), 1u);
    // The refused instance leaves the canvas's children only once a frame has passed.
    harness.StepFrames(1);
    for (Object* child : game->Owner()->Children())
        EXPECT_NE(child->Name(), "Game/Pop_StarReward");
}

TEST_F(UICanvasTest, ASecondCanvasOfANameRemovesItselfAndAGoneCanvasLeavesTheRegistry) {
    Object* duplicate = engine::Templates::Get().Instantiate("UI/UIGame");
    // The duplicate is already marked destroyed when Instantiate returns, so callers must not use
    // the object without checking it.
    EXPECT_TRUE(duplicate->IsDestroyed());
    EXPECT_EQ(UIGame::In(), game);

    // The kept canvas is destroyed: its name is free again for the next one.
    Object::Destroy(game->Owner());
    harness.StepFrames(1);
    EXPECT_EQ(UICanvas::Get("UIGame"), nullptr);
    EXPECT_TRUE(UICanvas::All().empty());
    Object* fresh = engine::Templates::Get().Instantiate("UI/UIGame");
    ASSERT_FALSE(fresh->IsDestroyed());
    EXPECT_EQ(UIGame::In(), fresh->GetComponent<UIGame>());
    EXPECT_TRUE(fresh->IsKeptAcrossLoads());
    // Neither the duplicate nor the fresh canvas may run into an occupied name: the first gives
    // way by itself and the second finds the entry gone.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "canvasMap Already Has Canvas"), 0u);
}

TEST_F(UICanvasTest, InteractableSwitchesByNameAndWithExceptions) {
    engine::Templates::Get().Instantiate("UI/UIOverlay");
    UICanvas::SetInteractable(false, {});
    EXPECT_FALSE(UICanvas::GetInteractable("UIGame"));
    EXPECT_FALSE(UICanvas::GetInteractable("UIOverlay"));
    // Names in the list are left as they are, not switched the other way: UIGame was off from the
    // call before and stays off. An empty list, as above, reaches every canvas.
    UICanvas::SetInteractable(true, {"UIGame"});
    EXPECT_FALSE(UICanvas::GetInteractable("UIGame"));
    EXPECT_TRUE(UICanvas::GetInteractable("UIOverlay"));
    UICanvas::SetInteractable("UIGame", true);
    EXPECT_TRUE(game->canvasGroup->Interactable());
    // An unknown name reads as not interactable, which looks the same as a canvas that is switched
    // off.
    EXPECT_FALSE(UICanvas::GetInteractable("NoSuchCanvas"));
    UICanvas::SetInteractable("NoSuchCanvas", true);  // nothing
}

TEST_F(UICanvasTest, FindParentAndFindCanvasWalkUpFromAnyElement) {
    ProbeScreen* screen = Open(UIID::Pop_Alert);
    Object* panel = screen->Owner()->Find("Panel");
    EXPECT_EQ(UICanvas::FindParent(panel), screen);
    EXPECT_EQ(UICanvas::FindCanvas(panel), game);
    // The cast picks the overload for components, so both ways into the search are covered.
    EXPECT_EQ(UICanvas::FindCanvas(static_cast<const engine::Component*>(screen)), game);
    EXPECT_EQ(UICanvas::FindParent(game->Owner()), nullptr);
    Object* badge = Object::Create("Badge", game->Owner());
    EXPECT_EQ(game->FindUI("Badge"), badge);
    // The typed form also needs the component on the object found, and the badge is a plain object
    // without a screen.
    EXPECT_EQ(game->FindUI<ProbeScreen>("Badge"), nullptr);
    // The canvas comes from the element passed in, here a panel inside an open screen.
    EXPECT_EQ(UIObject::OpenWithOn<ProbeScreen>(UIID::Pop_Option, nullptr,
                                                panel->GetComponent<SortingLayerCanvas>())
                  ->uiCanvas,
              game);
}

}  // namespace
