// GameConfig's release preset and its log switch.
#include "data/tables/GameConfig.h"

void GameConfig::SetReleaseMode() {
    LogOn = false;
    MonsterAtkRatio100 = false;
    SimpleHUDStat = true;
    skipCardLevelUpDetail = false;
    skipUserSkillBonus = false;
    skipPromotion = false;
    skipSupportBox = false;
    skipLuckyBox = false;
    skipPvpMatching = false;
    skipAssetBonus = false;
    blockTile = 0;
    MidnightResetTime = 0;
    week = DayOfWeek::Sunday;
}

void GameConfig::InstallLogSwitch() {
    LogEx::SetLogOnSource([] { return InOrDefault().LogOn; });
}
