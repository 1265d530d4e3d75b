// Screen-data infos and the registry of handler classes by kind.
#include "ui/hud/UIDataInfo.h"

#include <map>

#include "foundation/LogEx.h"
#include "ui/hud/UIDataStage.h"

namespace UIData {

namespace {

// Keeps the factories by kind and builds handlers from them. The map is a local static, filled at
// its first use, so a registration made during start-up already finds it ready.
std::map<UIDataKind, UIDataInfo::Factory>& Handlers() {
    static std::map<UIDataKind, UIDataInfo::Factory> handlers{
        {UIDataKind::Stage, [] { return std::shared_ptr<IUIHandler>(std::make_shared<Stage>()); }},
    };
    return handlers;
}

}  // namespace

void UIDataInfo::RegisterHandler(UIDataKind kind, Factory factory) {
    Handlers()[kind] = std::move(factory);
}

std::shared_ptr<IUIHandler> UIDataInfo::CreateInstance() const {
    auto found = Handlers().find(uiDataKind);
    if (found == Handlers().end() || !found->second) {
        LogEx::E(Log::UI, "UIData.{0}: no handler class", GetAssetName());
        return nullptr;
    }
    return found->second();
}

void UIDataInfo::CreateInstance(bool forceReload) {
    if (instance != nullptr && !forceReload) return;
    CreateDirect();
}

void UIDataInfo::CreateDirect() {
    // Stored before Init runs, because UIDataBase::Init reaches the handler through this field to
    // give it its data set. When no handler can be made, the previous one is dropped too.
    instance = CreateInstance();
    if (instance != nullptr) instance->Init(this);
}

}  // namespace UIData
