// UserData::GameService: the terms-of-service agreement and the store-review prompt's state.
#pragma once

#include <cstdint>

#include "data/save/PartJson.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class GameService : public PartJson::ObjectPart<GameService> {
public:
    bool termsAgree = false;
    bool hasReview = false;          // the player went to review: no more prompts
    int64_t reviewRequestTs = 0;     // game timestamp (ms) of the last prompt; 0 = never
    int32_t dailyStageWinCount = 0;  // stage wins since a new day began after the last prompt

    GameService() { Init(); }

    void Init() override {
        termsAgree = false;
        hasReview = false;
        reviewRequestTs = 0;
        dailyStageWinCount = 0;
    }
    void SetStartData() override { Init(); }
    void SetEmptyData() override { Init(); }
    void CopyFrom(const GameService& data) {
        termsAgree = data.termsAgree;
        hasReview = data.hasReview;
        reviewRequestTs = data.reviewRequestTs;
        dailyStageWinCount = data.dailyStageWinCount;
    }

    // The player agreed on the terms-of-service popup.
    void SetTermsAgree() { termsAgree = true; }
    bool HasTermsAgree() const { return termsAgree; }
    // Whether the lobby shows the store-review prompt now, after a won stage. Counts the win: the
    // first ask comes at once, later ones on the reviewRequestStageWinCount-th win once a new day
    // has begun since the last ask; never after the player went to review.
    bool IsReviewReqeust();
    void RequestReview();
    // The player accepted on the review popup: no more prompts.
    void SetReview() { hasReview = true; }

    DEEPVAULT_JSON_FIELDS(termsAgree, hasReview, reviewRequestTs, dailyStageWinCount)
};

}  // namespace UserData
