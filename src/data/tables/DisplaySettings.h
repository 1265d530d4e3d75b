// DisplaySettings: display colours and the merge-level presentation of the settings asset
// "DisplaySettings".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/SettingsAsset.h"
#include "data/tables/SettingsColor.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

class DisplaySettings : public SettingsAsset<DisplaySettings> {
public:
    static constexpr const char* DISPLAY_SETTING_NAME = "DisplaySettings";
    static constexpr const char* kResourcePath = DISPLAY_SETTING_NAME;

    bool DropKey = true;
    bool DropExpToken = true;
    bool ShowManaPop = true;
    bool ShowDamage = false;
    bool ShowMonsterDieFx = false;
    SettingsColor mergeLvCol{0, 0, 0, 0};        // merge-level text below the highest level
    SettingsColor mergeLvMaxCol{0, 0, 0, 0};     // merge-level text at the highest level
    std::vector<SettingsColor> cardGradeColors;  // index = card grade - 1
    std::vector<SettingsColor> pvpBufColors;     // index = roulette combination kind (None 0 ... Perfect 4)

    DEEPVAULT_JSON_FIELDS(DropKey, DropExpToken, ShowManaPop, ShowDamage, ShowMonsterDieFx, mergeLvCol,
                          mergeLvMaxCol, cardGradeColors, pvpBufColors)

    // Above 2 the text of "game_ui02"; else the text of "game_ui01" with the level as {0}.
    std::string GetMgLvStr(int32_t mgLv) const;
    // mergeLvCol below 3, mergeLvMaxCol from 3.
    engine::Color GetMgLvCol(int32_t mgLv) const { return mgLv < 3 ? mergeLvCol : mergeLvMaxCol; }
    // "UI_trapMgLv_1" to "UI_trapMgLv_3" from the stage atlas (Port<StageIconSource>); another level
    // logs and gives null.
    engine::SpritePtr GetMgLvIcon(int32_t mgLv) const;
};
