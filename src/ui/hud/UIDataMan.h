// UIDataMan: one info per screen-data kind, filled at construction; the handlers are made on request.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Singleton.h"
#include "ui/hud/UIDataInfo.h"

namespace UIData {

class UIDataMan : public Singleton<UIDataMan> {
public:
    std::map<std::string, UIDataInfo, std::less<>> dataInfos;

    static void CreateInstanceAll(bool forceReload);
    // The kind's handler, or null (also for a kind with no entry).
    static IUIHandler* Get(std::string_view kindName);
    static IUIHandler* Get(UIDataKind kind) { return Get(KindName(kind)); }
    // The kind's info, or null.
    static UIDataInfo* GetInfo(std::string_view kindName);
    static UIDataInfo* GetInfo(UIDataKind kind) { return GetInfo(KindName(kind)); }
    // CreateDirect on the info of the kind named like the handler class.
    static void CreateDirect(std::string_view className);
    // The kind named like the class ("Stage" for "UIData.Stage" or "Stage").
    static std::optional<UIDataKind> GetDataKind(std::string_view className);

private:
    friend class Singleton<UIDataMan>;
    UIDataMan();
    UIDataMan(const UIDataMan&) = delete;
    UIDataMan& operator=(const UIDataMan&) = delete;
};

}  // namespace UIData
