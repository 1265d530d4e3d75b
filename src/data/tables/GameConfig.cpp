// GameConfig's release preset and its log switch.
#include "data/tables/GameConfig.h"

#include <memory>

#include "foundation/LogSwitch.h"
#include "foundation/Port.h"

namespace {

// Reads the config at each line: a config loaded or changed after the install is followed.
class GameConfigLogSwitch : public LogSwitch {
public:
    bool LogOn() const override { return GameConfig::InOrDefault().LogOn; }
};

}  // namespace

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
    Port<LogSwitch>::Install(std::make_shared<GameConfigLogSwitch>());
}
