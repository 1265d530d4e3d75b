// Logic_Reward: opening the screens that show credited prizes, through the presenter port.
#include "data/rules/Logic_Reward.h"

#include <utility>

#include "data/rules/RewardScreenParams.h"
#include "data/rules/RulesPresenter.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"

// Packs a reward box and its opening options into a parameter object and hands it to the
// presenter, whose returned screen goes back to the caller. OpenRewardBox only reorders its
// arguments for BoxOpen, while OpenCardBox fills a parameter type of its own. Nothing is credited
// along the way.
UIObject* Logic_Reward::OpenRewardBox(Contents contents, const std::shared_ptr<RewardBox>& rb,
                                      BoxOpenKind openKind, bool isPaid, Action onClose) {
    return BoxOpen(contents, openKind, rb, isPaid, std::move(onClose));
}

UIObject* Logic_Reward::BoxOpen(Contents contents, BoxOpenKind openKind, const std::shared_ptr<RewardBox>& rb,
                                bool isPaid, Action onClose) {
    // A refused kind such as CardPack also drops onClose without running it, so a caller that
    // waits for the close must check for null.
    if (openKind != BoxOpenKind::Various && openKind != BoxOpenKind::Various2x) {
        LogEx::W(Log::to, kWrongOpenKind, engine::ToString(openKind));
        return nullptr;
    }
    UI::Pop_OpenRewardParam param;
    param.rb = rb;
    param.contents = contents;
    // Both accepted kinds share one display; this flag is all that tells them apart.
    param.isAdDouble = openKind == BoxOpenKind::Various2x;
    param.isPaid = isPaid;
    return Port<RulesPresenter>::In().OpenReward(param, std::move(onClose));
}

UIObject* Logic_Reward::OpenCardBox(const std::string& itemBoxId, const std::shared_ptr<RewardBox>& rb,
                                    bool isDoubleReward, Action onClose) {
    UI::Pop_CardBoxOpenParam param;
    param.itemBoxId = itemBoxId;
    param.rb = rb;
    param.isDoubleReward = isDoubleReward;
    return Port<RulesPresenter>::In().OpenCardBox(param, std::move(onClose));
}
