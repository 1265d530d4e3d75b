// UI::Pop_NoticeDelay: a countdown notice in whole seconds ("{0}" in its text format), counted down
// once a second of game time; it closes at zero.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "ui/UIObject.h"

namespace UI {

class UIText;

class Pop_NoticeDelay : public UIObject {
public:
    // The caller's own parameter, counted down in place.
    class Param : public UIParam {
    public:
        // Seconds still to count.
        float delay = 0.0f;
    };

    // The text id of the format with one placeholder for the seconds left.
    std::string langId = "notice_pvp_countdown";
    engine::Ref<UIText> txtLeftTime;

    // The current opening's parameter, or null.
    std::shared_ptr<Param> delayParam() const { return current; }

    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;
    // One second less; at zero or below the popup closes.
    void RefreshTime();

private:
    void WriteTime();

    std::shared_ptr<Param> current;
};

}  // namespace UI
