// UIRulesPresenter: the screens behind the rules' presenter port: the loading overlay, the notice
// and the reward screens opened by their ids on the game canvas.
#pragma once

#include "data/rules/RulesPresenter.h"

class UIRulesPresenter : public RulesPresenter {
public:
    // Puts it on Port<RulesPresenter> for this run.
    static void Install();

    void ShowLoading(float maxDuration) override;
    void HideLoading() override;
    void ShowNotice(const std::vector<std::string>& messages) override;
    UIObject* OpenReward(const UI::Pop_OpenRewardParam& values, Action onClose) override;
    UIObject* OpenCardBox(const UI::Pop_CardBoxOpenParam& values, Action onClose) override;
};
