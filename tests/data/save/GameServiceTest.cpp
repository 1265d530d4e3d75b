// The store-review prompt's throttle over days and wins.
#include <gtest/gtest.h>

#include "data/save/GameService.h"
#include "data/save/SaveTestFixture.h"

namespace {

using savetest::SaveTest;
using UserData::GameService;
using GameServiceTest = SaveTest;

// Every call counts as a win and can use up the request, so the order of calls matters. The first
// call asks at once; on a later day the third asks and sets the count back to 0. After SetReview,
// five wins a week later ask nothing.
TEST_F(GameServiceTest, TheFirstWinAsksThenTheThirdWinOfALaterDay) {
    GameService service;
    EXPECT_TRUE(service.IsReviewReqeust());
    EXPECT_FALSE(service.IsReviewReqeust());  // the same day
    harness.Device().AdvanceMs(24LL * 60 * 60 * 1000);
    EXPECT_FALSE(service.IsReviewReqeust());
    EXPECT_FALSE(service.IsReviewReqeust());
    EXPECT_TRUE(service.IsReviewReqeust());  // reviewRequestStageWinCount 3
    EXPECT_EQ(service.dailyStageWinCount, 0);
    EXPECT_FALSE(service.IsReviewReqeust());

    service.SetReview();
    harness.Device().AdvanceMs(7LL * 24 * 60 * 60 * 1000);
    for (int win = 0; win < 5; ++win)
        EXPECT_FALSE(service.IsReviewReqeust());
}

}  // namespace
