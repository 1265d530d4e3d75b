// IUIPart: a sub-part of a screen (a list or panel controller) that hears its screen open and close.
#pragma once

#include "ui/UIParam.h"

class IUIPart {
public:
    virtual ~IUIPart() = default;
    // The screen opened with this parameter (may be null).
    virtual void OnOpened(const UIParamPtr& param) = 0;
    virtual void OnClosed() = 0;
    // Called by the screens themselves when their data changes.
    virtual void RefreshUI(const UIParamPtr& param) = 0;
};
