// Forwards from a screen-data kind to its handler.
#include "ui/hud/UIDataIDEx.h"

#include "ui/hud/UIDataMan.h"

namespace UIData {

// Turns a kind into its name, its bus event or its handler. The forwards look the handler up again
// at each call, so one replaced in the manager is used from the next call on, and a kind whose
// handler is not created yet is skipped.
std::string UIDataIDEx::GetName(UIDataKind kind) {
    return std::string(KindName(kind));
}

std::string UIDataIDEx::GetEventID(UIDataKind kind) {
    // Listeners and senders in UIDataBase both build their key here, so they meet on the same
    // event: Stage gives "UIEventStage".
    return "UIEvent" + GetName(kind);
}

IUIHandler* UIDataIDEx::GetHandler(UIDataKind kind) {
    return UIDataMan::Get(kind);
}

void UIDataIDEx::Opened(UIDataKind kind, const Refresh& refresh) {
    if (IUIHandler* handler = GetHandler(kind)) handler->Opened(refresh);
}

void UIDataIDEx::Closed(UIDataKind kind, const Refresh& refresh) {
    if (IUIHandler* handler = GetHandler(kind)) handler->Closed(refresh);
}

UIDataPtr UIDataIDEx::GetData(UIDataKind kind, const std::any& param) {
    IUIHandler* handler = GetHandler(kind);
    return handler != nullptr ? handler->GetData(param) : nullptr;
}

void UIDataIDEx::RefreshUI(UIDataKind kind, bool isNew) {
    if (IUIHandler* handler = GetHandler(kind)) handler->RefreshUI(isNew);
}

void UIDataIDEx::Connect(UIDataKind kind, const std::any& param) {
    if (IUIHandler* handler = GetHandler(kind)) handler->Connect(param);
}

}  // namespace UIData
