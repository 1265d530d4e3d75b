// UIIDEx: opening and querying screens by id on the canvas their screen-table row names.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/UIID.h"
#include "ui/UIParam.h"

class UICanvas;
class UIObject;

class UIIDEx {
public:
    static std::optional<std::string> GetName(UIID uiId);
    // The row's registered canvas, or null.
    static UICanvas* GetCanvas(UIID uiId);
    // Opens on the row's canvas; null (with a log line) without a row or a registered canvas.
    static UIObject* Open(UIID uiId, const UIParamPtr& param = nullptr);
    static UIObject* OpenOnCanvas(UIID uiId, UICanvas* canvas, const UIParamPtr& param = nullptr);
    // Null when an instance is open on the row's canvas.
    static UIObject* OpenOnce(UIID uiId, const UIParamPtr& param = nullptr);
    static void OpenInterval(UIID uiId, const UIParamPtr& param, float interval,
                             std::function<void(UIObject*)> onOpen = nullptr);
    static UIObject* GetLastOpened(UIID uiId);
    static bool IsOpened(UIID uiId);
    static void CloseAll(UIID uiId);
};
