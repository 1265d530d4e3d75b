// The presenter port's default, for a run without screens: each call logs what a missing canvas logs.
#include "data/rules/RulesPresenter.h"

#include "engine/text/EnumNames.h"
#include "foundation/LogEx.h"
#include "ui/UIID.h"

namespace {

UIObject* NoCanvasFor(UIID id) {
    LogEx::E(Log::UI, "no canvas to open {0} on", engine::ToString(id));
    return nullptr;
}

}  // namespace

void RulesPresenter::Default::ShowLoading(float /*maxDuration*/) {
    NoCanvasFor(UIID::Loading);
}

void RulesPresenter::Default::HideLoading() {
    LogEx::W(Log::to, kHideWithoutShow);
}

void RulesPresenter::Default::ShowNotice(const std::vector<std::string>& /*messages*/) {
    LogEx::E(Log::UI, "Pop_Notice.Param.Open: needs a parameter from Pop_Notice.Set and the UIGame canvas");
}

UIObject* RulesPresenter::Default::OpenReward(const UI::Pop_OpenRewardParam& /*values*/, Action /*onClose*/) {
    return NoCanvasFor(UIID::Pop_OpenReward);
}

UIObject* RulesPresenter::Default::OpenCardBox(const UI::Pop_CardBoxOpenParam& /*values*/,
                                               Action /*onClose*/) {
    return NoCanvasFor(UIID::Pop_CardBoxOpen);
}
