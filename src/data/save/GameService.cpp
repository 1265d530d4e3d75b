// The store-review prompt's throttle.
#include "data/save/GameService.h"

#include "data/tables/Rules.h"
#include "foundation/TimeMan.h"

namespace UserData {

bool GameService::IsReviewReqeust() {
    if (hasReview) return false;
    if (reviewRequestTs != 0) {
        if (!TimeMan::In().IsMidnightOver(reviewRequestTs)) return false;
        // Wins before the day change return above and aren't counted. With a threshold of 3, two
        // later wins return false and the third prompts, which restarts the timestamp and the
        // count.
        ++dailyStageWinCount;
        if (dailyStageWinCount < Tables::Rules::Db().data.reviewRequestStageWinCount) return false;
    }
    RequestReview();
    return true;
}

void GameService::RequestReview() {
    reviewRequestTs = TimeMan::NowJs();
    dailyStageWinCount = 0;
}

}  // namespace UserData
