// Screens by id on their own canvas.
#include "ui/UIIDEx.h"

#include "foundation/LogEx.h"
#include "ui/UICanvas.h"
#include "ui/UIDef.h"

namespace {

// Routes calls made by screen id to the canvas named in the screen's table row, looked up afresh
// each time. Open, OpenOnce and OpenInterval go through CanvasFor, which logs a missing canvas;
// the queries and CloseAll use GetCanvas and quietly treat a missing canvas as nothing open.
UICanvas* CanvasFor(UIID uiId) {
    UICanvas* canvas = UIDef::In().GetCanvas(uiId);
    if (canvas == nullptr) LogEx::E(Log::UI, "no canvas to open {0} on", engine::ToString(uiId));
    return canvas;
}

}  // namespace

std::optional<std::string> UIIDEx::GetName(UIID uiId) {
    return UIDef::In().GetName(uiId);
}

UICanvas* UIIDEx::GetCanvas(UIID uiId) {
    return UIDef::In().GetCanvas(uiId);
}

UIObject* UIIDEx::Open(UIID uiId, const UIParamPtr& param) {
    UICanvas* canvas = CanvasFor(uiId);
    return canvas != nullptr ? canvas->Open(uiId, param) : nullptr;
}

// The row's canvas is not consulted, so even GameLoading, whose row names none, gets as far as the
// given canvas's Open.
UIObject* UIIDEx::OpenOnCanvas(UIID uiId, UICanvas* canvas, const UIParamPtr& param) {
    if (canvas == nullptr) {
        LogEx::E(Log::UI, "no canvas to open {0} on", engine::ToString(uiId));
        return nullptr;
    }
    return canvas->Open(uiId, param);
}

UIObject* UIIDEx::OpenOnce(UIID uiId, const UIParamPtr& param) {
    UICanvas* canvas = CanvasFor(uiId);
    return canvas != nullptr ? canvas->OpenOnce(uiId, param) : nullptr;
}

// Without a canvas the callback is dropped uncalled, so a caller must not rely on it to continue.
void UIIDEx::OpenInterval(UIID uiId, const UIParamPtr& param, float interval,
                          std::function<void(UIObject*)> onOpen) {
    if (UICanvas* canvas = CanvasFor(uiId)) canvas->OpenInterval(uiId, param, interval, std::move(onOpen));
}

UIObject* UIIDEx::GetLastOpened(UIID uiId) {
    UICanvas* canvas = GetCanvas(uiId);
    return canvas != nullptr ? canvas->GetLastOpened(uiId) : nullptr;
}

bool UIIDEx::IsOpened(UIID uiId) {
    UICanvas* canvas = GetCanvas(uiId);
    return canvas != nullptr && canvas->IsOpened(uiId);
}

void UIIDEx::CloseAll(UIID uiId) {
    if (UICanvas* canvas = GetCanvas(uiId)) canvas->CloseAll(uiId);
}
