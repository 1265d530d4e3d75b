// WorldData: the theme and treasure count of each stage mode.
#include "battle/world/WorldData.h"

#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Chapter.h"
#include "data/tables/Rules.h"
#include "foundation/LogEx.h"

namespace {

// Only logs the mode's number. The caller picks the fallback value itself.
void LogWrongMode(StageMode mode) { LogEx::E(Log::Stage, "잘못된 StageMode {0}", static_cast<int32_t>(mode)); }

// The theme of the chapter the save has selected; Chapter_1 (logged) when there is no save or row.
ThemeKind CurrentChapterTheme() {
    // The cache is asked for only when LocalData exists. Both a missing save and an unloaded table
    // end in the fallback below, so a theme is always returned.
    UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr;
    if (cache == nullptr || !Tables::Chapter::isLoaded()) {
        LogEx::E(Log::Stage, "no save or chapter table to read the chapter theme from: Chapter_1 is used");
        return ThemeKind::Chapter_1;
    }
    const Tables::Chapter::Data* chapter = Tables::Chapter::Get(cache->chapterId());
    if (chapter == nullptr) return ThemeKind::Chapter_1;  // the table logged the id
    return chapter->themeKind;
}

// The table's data is read only after isLoaded() confirms it. Otherwise the count falls back to 1,
// so the room still has a treasure.
int32_t DesignTreasureCount() {
    if (!Tables::Rules::isLoaded()) {
        LogEx::E(Log::Stage, "the rules table is not loaded: the room gets 1 treasure");
        return 1;
    }
    return Tables::Rules::Db().data.treasureCount;
}

}  // namespace

// The theme and the treasure count are worked out separately, each with its own fallback.
// StageMode::None therefore gives Chapter_1 and 1 treasure, and logs the mode twice.
WorldData WorldData::New(StageMode mode, int32_t blockTimeNo) {
    WorldData data;
    data.theme = GetThemeKind(mode);
    data.mantleBlockNo = blockTimeNo;
    data.maxTrCount = GetMaxTrCount(mode);
    return data;
}

ThemeKind WorldData::GetThemeKind(StageMode mode) {
    // There is no default case. None, or a number outside the enum, leaves the switch and reaches
    // the log and fallback below.
    switch (mode) {
        case StageMode::Tutorial: return ThemeKind::Chapter_1;
        case StageMode::Chapter: return CurrentChapterTheme();
        case StageMode::Invasion: return ThemeKind::Invasion;
        case StageMode::Defense: return ThemeKind::Defense;
        case StageMode::Infinite: return ThemeKind::Infinite;
        case StageMode::None: break;
    }
    LogWrongMode(mode);
    return ThemeKind::Chapter_1;
}

int32_t WorldData::GetMaxTrCount(StageMode mode) {
    // Invasion and Defense have a fixed single treasure, whatever the rules table says. The other
    // three playable modes share the table's count.
    switch (mode) {
        case StageMode::Invasion:
        case StageMode::Defense: return 1;
        case StageMode::Tutorial:
        case StageMode::Chapter:
        case StageMode::Infinite: return DesignTreasureCount();
        case StageMode::None: break;
    }
    LogWrongMode(mode);
    return 1;
}
