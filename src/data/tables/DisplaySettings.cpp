// The merge-level presentation helpers of DisplaySettings, and the stage icons' default source.
#include "data/tables/DisplaySettings.h"

#include "data/tables/StageIconSource.h"
#include "foundation/Port.h"
#include "foundation/StringEx.h"

// Turns a merge level into a text, or into an icon fetched through Port<StageIconSource>;
// StageIcon here is the base answer, which logs the name and gives null.
engine::SpritePtr StageIconSource::StageIcon(std::string_view name) const {
    LogEx::E(Log::to, "Res not found - {0}", name);
    return nullptr;
}

std::string DisplaySettings::GetMgLvStr(int32_t mgLv) const {
    // No lower bound applies, unlike in GetMgLvIcon: level 0 gives "game_ui01" filled with 0.
    if (mgLv > 2) return StringEx::ToLang("game_ui02");
    return StringEx::ToLangForm("game_ui01", mgLv);
}

engine::SpritePtr DisplaySettings::GetMgLvIcon(int32_t mgLv) const {
    if (mgLv < 1 || mgLv > 3) {
        LogEx::E(Log::to, "잘못된 머지레벨 {0}", mgLv);
        return nullptr;
    }
    const std::string name = "UI_trapMgLv_" + std::to_string(mgLv);
    return Port<StageIconSource>::In().StageIcon(name);
}
