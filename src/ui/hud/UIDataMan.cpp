// The screen-data manager.
#include "ui/hud/UIDataMan.h"

namespace UIData {

// Files one info per kind under its name and answers lookups by kind, name or class from that
// single map. The infos start without handlers, so Get gives null until CreateInstanceAll or
// CreateDirect has made one.
UIDataMan::UIDataMan() {
    for (int32_t i = 0; i < static_cast<int32_t>(UIDataKind::Max); ++i) {
        const auto kind = static_cast<UIDataKind>(i);
        dataInfos.emplace(std::string(KindName(kind)), UIDataInfo(kind));
    }
}

void UIDataMan::CreateInstanceAll(bool forceReload) {
    for (auto& [name, info] : In().dataInfos) info.CreateInstance(forceReload);
}

UIDataInfo* UIDataMan::GetInfo(std::string_view kindName) {
    auto& infos = In().dataInfos;
    auto found = infos.find(kindName);
    // Map nodes do not move, so this address stays good for the handlers that keep it.
    return found == infos.end() ? nullptr : &found->second;
}

IUIHandler* UIDataMan::Get(std::string_view kindName) {
    UIDataInfo* info = GetInfo(kindName);
    return info != nullptr ? info->instance.get() : nullptr;
}

std::optional<UIDataKind> UIDataMan::GetDataKind(std::string_view className) {
    // For "UIData.Stage" the dot is at 6, and the name is read from 7: "Stage".
    const size_t dot = className.rfind('.');
    return KindFromName(dot == std::string_view::npos ? className : className.substr(dot + 1));
}

void UIDataMan::CreateDirect(std::string_view className) {
    const std::optional<UIDataKind> kind = GetDataKind(className);
    if (UIDataInfo* info = kind ? GetInfo(*kind) : nullptr) info->CreateDirect();
}

}  // namespace UIData
