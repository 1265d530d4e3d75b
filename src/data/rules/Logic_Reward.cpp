// Logic_Reward: opening the screens that show credited prizes.
#include "data/rules/Logic_Reward.h"

#include "data/rules/RewardScreenParams.h"
#include "foundation/LogEx.h"
#include "ui/UIIDEx.h"
#include "ui/UIObject.h"

namespace {

// The close hook of this opening only: a screen reused from its pool must not call it again later.
UIObject* WithOnClose(UIObject* popup, Logic_Reward::Action onClose) {
    if (popup != nullptr && onClose) popup->onCloseOnce.Add(std::move(onClose));
    return popup;
}

}  // namespace

UIObject* Logic_Reward::OpenRewardBox(Contents contents, const std::shared_ptr<RewardBox>& rb,
                                      BoxOpenKind openKind, bool isPaid, Action onClose) {
    return BoxOpen(contents, openKind, rb, isPaid, std::move(onClose));
}

UIObject* Logic_Reward::BoxOpen(Contents contents, BoxOpenKind openKind, const std::shared_ptr<RewardBox>& rb,
                                bool isPaid, Action onClose) {
    if (openKind != BoxOpenKind::Various && openKind != BoxOpenKind::Various2x) {
        LogEx::W(Log::to, kWrongOpenKind, engine::ToString(openKind));
        return nullptr;
    }
    std::shared_ptr<UI::Pop_OpenRewardParam> param = UIObject::NewParam<UI::Pop_OpenRewardParam>();
    param->rb = rb;
    param->contents = contents;
    param->isAdDouble = openKind == BoxOpenKind::Various2x;
    param->isPaid = isPaid;
    return WithOnClose(UIIDEx::Open(UIID::Pop_OpenReward, param), std::move(onClose));
}

UIObject* Logic_Reward::OpenCardBox(const std::string& itemBoxId, const std::shared_ptr<RewardBox>& rb,
                                    bool isDoubleReward, Action onClose) {
    std::shared_ptr<UI::Pop_CardBoxOpenParam> param = UIObject::NewParam<UI::Pop_CardBoxOpenParam>();
    param->itemBoxId = itemBoxId;
    param->rb = rb;
    param->isDoubleReward = isDoubleReward;
    return WithOnClose(UIIDEx::Open(UIID::Pop_CardBoxOpen, param), std::move(onClose));
}
