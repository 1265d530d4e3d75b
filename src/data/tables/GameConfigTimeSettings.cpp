// The game clock's settings from GameConfig.
#include "data/tables/GameConfigTimeSettings.h"

#include <memory>
#include <string_view>

#include "data/tables/Constant.h"
#include "data/tables/GameConfig.h"
#include "foundation/Port.h"
#include "foundation/TimeMan.h"

// Feeds the game clock its midnight-reset setting: Install puts the adapter on the port, and each
// query reads GameConfig afresh, so no value is cached here.
static_assert(std::string_view(TimeMan::kMidnightEvent) == Constant::Event::MIDNIGHT);

void GameConfigTimeSettings::Install() {
    Port<TimeManSettings>::Install(std::make_shared<GameConfigTimeSettings>());
}

int32_t GameConfigTimeSettings::MidnightResetTime() const {
    return GameConfig::InOrDefault().MidnightResetTime;
}
