// GameConfig: the release switches and battle tuning values of the settings asset "GameConfig".
#pragma once

#include <cstdint>
#include <string>

#include "data/tables/SettingsAsset.h"
#include "data/tables/SpeedMode.h"
#include "engine/io/JsonFields.h"
#include "foundation/DateTime.h"

class GameConfig : public SettingsAsset<GameConfig> {
public:
    static constexpr const char* GAMECONFIG = "GameConfig";
    static constexpr const char* kResourcePath = GAMECONFIG;

    std::string DATA_FILE_NAME = "UserData";  // save file opened by the title sequence
    SpeedMode MAX_SPEED = SpeedMode::x4;
    SpeedMode MAX_SPEED_RELEASE = SpeedMode::x2;  // the speed button wraps to x1 after it
    bool LogOn = true;                            // information log lines by kind are written
    bool MonsterAtkRatio100 = false;
    bool SimpleHUDStat = true;
    bool skipCardLevelUpDetail = true;
    bool skipUserSkillBonus = false;
    bool skipPromotion = false;
    bool skipSupportBox = false;
    bool skipLuckyBox = false;
    bool skipPvpMatching = false;
    bool skipAssetBonus = false;
    float bomberAtkDelay = 2.0f;            // seconds between bomber shots
    float bomberAtkRange = 8.0f;            // units along x on the bomber's floor
    float bomberFxSizeOffset = 0.2f;        // added to the burst radius for the effect's scale
    float mergeShotBounceDmgReduce = 0.1f;  // share of damage lost per chain bounce
    float mergeShotShootDelay = 1.0f;       // seconds before orbiting bullets fire
    float mergetShotOribtDelay = 1.0f;      // seconds after bullets are placed in orbit
    float meteorWidth = 0.0f;               // half width of the meteors' x spread, units
    float airMinHeight = 1.5f;              // flying monsters' height range, units
    float airtMaxHeight = 2.0f;
    float touchOffsetY = 100.0f;
    int32_t blockTile = 0;
    // 0 or less: daily and weekly resets at 00:00:00; above 0: at the clock's test-midnight time of day.
    int32_t MidnightResetTime = 0;
    DayOfWeek week = DayOfWeek::Monday;  // weekday of the weekly PVP reset

    DEEPVAULT_JSON_FIELDS(DATA_FILE_NAME, MAX_SPEED, MAX_SPEED_RELEASE, LogOn, MonsterAtkRatio100,
                          SimpleHUDStat, skipCardLevelUpDetail, skipUserSkillBonus, skipPromotion,
                          skipSupportBox, skipLuckyBox, skipPvpMatching, skipAssetBonus, bomberAtkDelay,
                          bomberAtkRange, bomberFxSizeOffset, mergeShotBounceDmgReduce, mergeShotShootDelay,
                          mergetShotOribtDelay, meteorWidth, airMinHeight, airtMaxHeight, touchOffsetY,
                          blockTile, MidnightResetTime, week)

    // Switches, log and test resets off for a release; the tuning values and speeds stay.
    void SetReleaseMode();

    // Makes LogEx's information lines by kind follow LogOn (on while the asset is missing).
    static void InstallLogSwitch();
};
