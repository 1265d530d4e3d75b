// The game's port list and the shell's installations.
#include "app/run/GamePorts.h"

#include <memory>

#include "app/PvpLinks.h"
#include "app/TableResourceSource.h"
#include "app/boot/BootLinks.h"
#include "app/cheat/CheatLinks.h"
#include "app/modes/ModeLinks.h"
#include "battle/hud/UIWorldCamera.h"
#include "battle/hud/result/ResultRewardSlots.h"
#include "battle/world/BattleTutorial.h"
#include "battle/world/StagePerkListener.h"
#include "data/rules/AdsManager.h"
#include "data/rules/BattlePerkListener.h"
#include "data/rules/IAPManager.h"
#include "data/rules/InternetChecker.h"
#include "data/rules/LogData.h"
#include "data/rules/RulesPresenter.h"
#include "data/tables/GameConfigTimeSettings.h"
#include "data/tables/TableResources.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"
#include "foundation/TimeManSettings.h"
#include "progression/Logic_TutorialPort.h"
#include "progression/UISlotRewardPort.h"
#include "services/ConnectivityChecker.h"
#include "services/LogMan.h"
#include "ui/UIRulesPresenter.h"
#include "ui/UIWorldCameraPort.h"

namespace {

// The lambda captures nothing and asks Port<I> each time it is called, so an entry in the list
// reports installs that happen after the list was built.
template <class I>
GamePorts::Entry EntryOf() {
    return {Port<I>::Name(), [] { return Port<I>::IsInstalled(); }};
}

}  // namespace

// The list is built on the first call and shared from then on. It holds names and checks, no
// implementations, so it needs no rebuilding after an install. Its order is the order of the
// start-up warnings.
const std::vector<GamePorts::Entry>& GamePorts::All() {
    static const std::vector<Entry> ports = {
        EntryOf<TimeManSettings>(),
        EntryOf<IAPManager>(),
        EntryOf<AdsManager>(),
        EntryOf<InternetChecker>(),
        EntryOf<BattlePerkListener>(),
        EntryOf<RulesPresenter>(),
        EntryOf<Tables::TableResourceLoader>(),
        EntryOf<PvpLinks>(),
        EntryOf<LogMan>(),
        EntryOf<LogDispatch>(),
        EntryOf<BattleTutorial>(),
        EntryOf<UI::ResultRewardSlots>(),
        EntryOf<BootLinks>(),
        EntryOf<ModeLinks>(),
        EntryOf<CheatLinks>(),
        EntryOf<UIWorldCameraPort>(),
    };
    return ports;
}

// GameSetup::Build calls this once the registries are in place. A port that is in All() but gets
// no implementation here or from a registry shows up in OnDefault().
void GamePorts::InstallAll() {
    GameConfigTimeSettings::Install();
    Port<BattlePerkListener>::Install(std::make_shared<StagePerkListener>());
    Port<UIWorldCameraPort>::Install(std::make_shared<UIWorldCameraSource>());
    UIRulesPresenter::Install();
    TableResourceSource::Install();
    Logic_TutorialPort::Install();
    UI::UISlotRewardPort::Install();
    LogMan::InstallDispatcher();
    ConnectivityChecker::Install();
}

// The answer holds for the moment of the call: asked before InstallAll, it would also name the
// ports that InstallAll is about to fill.
std::vector<std::string> GamePorts::OnDefault() {
    std::vector<std::string> names;
    for (const Entry& port : All()) {
        if (!port.installed()) names.push_back(port.name);
    }
    return names;
}

// Writes nothing when each port has an implementation.
void GamePorts::ReportDefaults() {
    for (const std::string& name : OnDefault())
        LogEx::W(Log::App, "port {0} is on its default: nothing is installed for it", name);
}
