// The rules' screens: pooled parameters, opened by id.
#include "ui/UIRulesPresenter.h"

#include <memory>
#include <string_view>
#include <utility>

#include "foundation/Port.h"
#include "ui/UIIDEx.h"
#include "ui/UIObject.h"
#include "ui/loading/Loading.h"
#include "ui/notice/Pop_Notice.h"

// Hands the rules' requests for loading, notices and reward popups on to the UI classes that show
// them. Both reward openings go through one helper, which fills a pooled parameter, opens the
// screen by its id and attaches the close action. The caller gets the opened screen back, or null.
static_assert(std::string_view(RulesPresenter::Default::kHideWithoutShow) == UI::Loading::kHideWithoutShow);

namespace {

// The close hook of this opening only: a screen reused from its pool must not call it again later.
UIObject* WithOnClose(UIObject* popup, RulesPresenter::Action onClose) {
    // When nothing opened, the action is dropped without being called.
    if (popup != nullptr && onClose) popup->onCloseOnce.Add(std::move(onClose));
    return popup;
}

template <class P>
UIObject* OpenPooled(UIID id, const P& values, RulesPresenter::Action onClose) {
    // The values are copied into the pooled object, so the pool never takes over the caller's own.
    std::shared_ptr<P> param = UIObject::NewParam<P>();
    *param = values;
    return WithOnClose(UIIDEx::Open(id, param), std::move(onClose));
}

}  // namespace

void UIRulesPresenter::Install() {
    Port<RulesPresenter>::Install(std::make_shared<UIRulesPresenter>());
}

void UIRulesPresenter::ShowLoading(float maxDuration) {
    UI::Loading::Show(maxDuration);
}

void UIRulesPresenter::HideLoading() {
    UI::Loading::Hide();
}

void UIRulesPresenter::ShowNotice(const std::vector<std::string>& messages) {
    UI::Pop_Notice::Show(messages);
}

UIObject* UIRulesPresenter::OpenReward(const UI::Pop_OpenRewardParam& values, Action onClose) {
    return OpenPooled(UIID::Pop_OpenReward, values, std::move(onClose));
}

UIObject* UIRulesPresenter::OpenCardBox(const UI::Pop_CardBoxOpenParam& values, Action onClose) {
    return OpenPooled(UIID::Pop_CardBoxOpen, values, std::move(onClose));
}
