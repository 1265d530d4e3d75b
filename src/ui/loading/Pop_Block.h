// UI::Pop_Block: an invisible full-screen layer that swallows every tap, and holds the back key
// locked, while a timed sequence plays; its opener closes it.
#pragma once

#include "ui/UIObject.h"

namespace UI {

class Pop_Block : public UIObject {
public:
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

private:
    bool tookBackKey = false;
};

}  // namespace UI
