// RulesPresenter: what the rules show the player, on Port<RulesPresenter>: the loading overlay over
// a check, a notice, and the two screens that show credited prizes. The frontend installs the real
// screens at set-up; the default shows nothing and logs it the way a missing screen is logged.
#pragma once

#include <string>
#include <vector>

#include "data/rules/RewardScreenParams.h"
#include "engine/core/Event.h"

class UIObject;

class RulesPresenter {
public:
    using Action = engine::Delegate<void()>;

    virtual ~RulesPresenter() = default;

    // The port's default: no screen opens.
    class Default;

    // The loading overlay for a wait of at most maxDuration seconds (0: until hidden), and the end
    // of one such wait.
    virtual void ShowLoading(float maxDuration) = 0;
    virtual void HideLoading() = 0;
    // The short notice with these lines.
    virtual void ShowNotice(const std::vector<std::string>& messages) = 0;
    // Pop_OpenReward and Pop_CardBoxOpen opened with a pooled copy of values; onClose runs once
    // when this opening closes. Null when nothing opened.
    virtual UIObject* OpenReward(const UI::Pop_OpenRewardParam& values, Action onClose) = 0;
    virtual UIObject* OpenCardBox(const UI::Pop_CardBoxOpenParam& values, Action onClose) = 0;

protected:
    RulesPresenter() = default;
    RulesPresenter(const RulesPresenter&) = default;
    RulesPresenter& operator=(const RulesPresenter&) = default;
};

class RulesPresenter::Default final : public RulesPresenter {
public:
    // The loading overlay's own warning (UI::Loading::kHideWithoutShow).
    static constexpr const char* kHideWithoutShow = "연적없는 로딩인데 닫으려고함";

    void ShowLoading(float maxDuration) override;
    // Nothing was shown: the warning of a hide without a show.
    void HideLoading() override;
    void ShowNotice(const std::vector<std::string>& messages) override;
    UIObject* OpenReward(const UI::Pop_OpenRewardParam& values, Action onClose) override;
    UIObject* OpenCardBox(const UI::Pop_CardBoxOpenParam& values, Action onClose) override;
};
