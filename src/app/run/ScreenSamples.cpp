// The sample parameters of the screens --show opens.
#include "app/run/ScreenSamples.h"

#include <memory>
#include <string>

#include "data/rules/RewardBox.h"
#include "data/rules/RewardScreenParams.h"
#include "data/tables/Card.h"
#include "ui/LuckyBoxOpening.h"
#include "ui/UIIDEx.h"
#include "ui/UIObject.h"

namespace {

// Two cards of the shipped list, gold and an energy ticket.
UIParamPtr RewardSample() {
    auto rb = std::make_shared<RewardBox>();
    int cards = 0;
    for (const auto& [id, row] : Tables::Card::Db().data) {
        // The counter rises inside the test, so the first row is stored with 1 and the second with
        // 2; the third row finds 2 and ends the loop. A table with fewer rows gives fewer cards.
        if (cards++ >= 2) break;
        rb->cards.Set(id, cards);
    }
    rb->assets.Set("gold", 500);
    rb->tickets.Set("energy", 1);
    auto param = UIObject::NewParam<UI::Pop_OpenRewardParam>();
    param->contents = Contents::GameResult;
    // Handed over last, once it is filled: rb is empty from here on.
    param->rb = std::move(rb);
    param->isAdDouble = true;
    return param;
}

}  // namespace

UIObject* ScreenSamples::Open(UIID id) {
    switch (id) {
        case UIID::Pop_OpenReward: return UIIDEx::Open(id, RewardSample());
        case UIID::Pop_LuckyBox: return UI::OpenLuckyBox("normal");
        default: return UIIDEx::Open(id);
    }
}
