// UI::Pop_Template: the starting point for a new popup: a screen whose open and close steps only run
// the base steps. It has no screen-table row and is never opened.
#pragma once

#include "ui/UIObject.h"

namespace UI {

class Pop_Template : public UIObject {
public:
    void OnOpen(const UIParamPtr& openParam) override { UIObject::OnOpen(openParam); }
    void OnClose() override { UIObject::OnClose(); }
};

}  // namespace UI
