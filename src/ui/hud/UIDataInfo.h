// UIDataInfo: one data kind's entry: its kind and its handler, made on request from the handler
// registry (kind -> factory) that stands in for looking classes up by name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/hud/UIDataKind.h"
#include "ui/hud/UIHandler.h"

namespace UIData {

class UIDataInfo {
public:
    using Factory = std::function<std::shared_ptr<IUIHandler>()>;

    explicit UIDataInfo(UIDataKind kind) : uiDataKind(kind) {}

    UIDataKind uiDataKind;
    std::shared_ptr<IUIHandler> instance;  // null until created

    // Registers the handler class of a kind ("UIData." + the kind's name).
    static void RegisterHandler(UIDataKind kind, Factory factory);
    // A new handler of the kind's class; null (and an error line) when no class is registered.
    std::shared_ptr<IUIHandler> CreateInstance() const;
    // Unless a handler exists and forceReload is false: creates one, stores it and runs its Init.
    void CreateInstance(bool forceReload);
    // Creates, stores and initialises a handler whatever exists.
    void CreateDirect();
    std::string GetAssetName() const { return std::string(KindName(uiDataKind)); }
};

}  // namespace UIData
