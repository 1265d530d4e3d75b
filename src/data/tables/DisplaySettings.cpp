// The merge-level presentation helpers of DisplaySettings.
#include "data/tables/DisplaySettings.h"

#include "foundation/RunState.h"
#include "foundation/StringEx.h"

namespace {

DisplaySettings::StageIconLookup& IconLookup() {
    struct Slot {
        DisplaySettings::StageIconLookup value;
    };
    return RunState<Slot>().value;
}

}  // namespace

std::string DisplaySettings::GetMgLvStr(int32_t mgLv) const {
    if (mgLv > 2) return StringEx::ToLang("game_ui02");
    return StringEx::ToLangForm("game_ui01", mgLv);
}

engine::SpritePtr DisplaySettings::GetMgLvIcon(int32_t mgLv) const {
    if (mgLv < 1 || mgLv > 3) {
        LogEx::E(Log::to, "잘못된 머지레벨 {0}", mgLv);
        return nullptr;
    }
    const std::string name = "UI_trapMgLv_" + std::to_string(mgLv);
    if (const StageIconLookup& lookup = IconLookup()) return lookup(name);
    LogEx::E(Log::to, "Res not found - {0}", name);
    return nullptr;
}

void DisplaySettings::SetStageIconLookup(StageIconLookup lookup) {
    IconLookup() = std::move(lookup);
}
