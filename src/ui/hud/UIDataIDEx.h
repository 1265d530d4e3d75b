// UIDataIDEx: helpers on a screen-data kind that forward to its handler.
#pragma once

#include <any>
#include <string>

#include "ui/hud/UIDataKind.h"
#include "ui/hud/UIHandler.h"

namespace UIData {

class UIDataIDEx {
public:
    static std::string GetName(UIDataKind kind);
    // "UIEvent" + the kind's name.
    static std::string GetEventID(UIDataKind kind);
    // The kind's handler, or null. The forwards do nothing (GetData gives null) without one.
    static IUIHandler* GetHandler(UIDataKind kind);
    static void Opened(UIDataKind kind, const Refresh& refresh);
    static void Closed(UIDataKind kind, const Refresh& refresh);
    static UIDataPtr GetData(UIDataKind kind, const std::any& param);
    static void RefreshUI(UIDataKind kind, bool isNew);
    static void Connect(UIDataKind kind, const std::any& param);
};

}  // namespace UIData
