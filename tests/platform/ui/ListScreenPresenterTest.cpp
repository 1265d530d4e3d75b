// The leaderboard and achievement list screen: real rows, the empty text, and closing.
#include "platform/ui/ListScreenPresenter.h"

#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "platform/gameservices/GameServices.h"
#include "platform/ui/ScreenTest.h"

namespace platform {
namespace {

// Puts GameServices and the ListScreenPresenter together, signs in, and opens a list from the
// service side. The tests then read the screen back through the presenter: the rows it shows, the
// texts found by path, and the scroll area. Closing is checked from both ends, by the screen
// object going away and by the callback given to the service.
class ListScreenTest : public testing::ScreenTest {
protected:
    ListScreenTest() {
        services_ = std::make_unique<GameServices>();
        screens_ = std::make_shared<ListScreenPresenter>();
        services_->SetPresenter(screens_);
        services_->Authenticate();
        harness_.StepFrames(2);
    }

    testing::Recorder recorder_;
    std::unique_ptr<GameServices> services_;
    std::shared_ptr<ListScreenPresenter> screens_;
};

TEST_F(ListScreenTest, ShowsEveryScoreAsARowAndAnswersWhenClosed) {
    // Scores run from 150 to 4,500 in rising order, so the list has to sort them to put the last
    // one reported first.
    for (int64_t score = 1; score <= 30; ++score)
        services_->ReportScore("best", score * 150);
    services_->ShowLeaderboard("best", LeaderboardPeriod::AllTime, [this](bool ok, const std::string&) {
        recorder_.Note(ok ? "closed" : "failed");
    });
    engine::Object* screen = screens_->ScreenObject();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(screen, "Panel/Title"), "best");
    auto rows = screens_->ShownRows();
    ASSERT_EQ(rows.size(), GameServicesRecords::kScoresKept) << "the best are kept";
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"1. Player", "4,500"}));
    // Row 25 lies 24 steps of 150 below the top: 4,500 - 3,600 = 900. The index needs kScoresKept
    // to be at least 25.
    EXPECT_EQ(rows[24], (std::pair<std::string, std::string>{"25. Player", "900"}));
    // The heights compared next come from the layout, which gets a frame to run.
    harness_.StepFrames(1);
    // More rows than the viewport holds: the list scrolls.
    EXPECT_GT(screens_->Scroll()->Content()->Height(), screens_->Scroll()->Viewport()->Height());
    Tap(screens_->CloseButton());
    harness_.StepFrames(1);
    EXPECT_EQ(screens_->ScreenObject(), nullptr);
    // The callback answered exactly once over the whole showing.
    ASSERT_EQ(recorder_.Seen().size(), 1u);
    EXPECT_EQ(recorder_.Seen()[0].substr(0, 7), "closed@");
}

TEST_F(ListScreenTest, AnEmptyListSaysSo) {
    services_->ShowAchievements();
    engine::Object* screen = screens_->ScreenObject();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screens_->ShownRows().empty());
    EXPECT_EQ(TextOf(screen, "Panel/Viewport/Empty"), "No achievements yet");
    // The fixture lets go of its reference first, so that clearing the service's presenter
    // releases the last one held here and the screen goes with it.
    screens_.reset();
    services_->SetPresenter(nullptr);
    harness_.StepFrames(1);
    EXPECT_EQ(engine::Object::FindFirstOfType<engine::ScrollRect>(), nullptr);
}

}  // namespace
}  // namespace platform
