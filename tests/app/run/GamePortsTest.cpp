// The shell's port list: it names the game's ports, the start-up report warns once for each port on
// its default and never for an installed one, and the set-up installs what this build has.
#include "app/run/GamePorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/world/BattleTutorial.h"
#include "data/rules/IAPManager.h"
#include "engine/testing/Harness.h"
#include "foundation/Port.h"

namespace {

// Matches whole names only, so a longer port name that merely contains the text does not count.
bool Names(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps the order of GamePorts::All(), because the report test compares this vector with
// OnDefault() element by element.
std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (const GamePorts::Entry& port : GamePorts::All())
        names.push_back(port.name);
    return names;
}

// A store that answers at once with Success and the key it was given. The report test needs it
// only as something other than the default to install.
class OpenStore : public IAPManager {
public:
    void OnProductPurchase(const std::string& inappKey, PurchaseCall onResult) override {
        onResult(PurchaseAnswer{eResult::Success, inappKey});
    }
};

}  // namespace

TEST(GamePortsTest, TheListNamesEachPortOnce) {
    const std::vector<std::string> names = ListedNames();
    for (const char* port : {"IAPManager", "LogMan", "BattleTutorial", "BootLinks", "TableResourceLoader"})
        EXPECT_TRUE(Names(names, port)) << port;
    // Sorting puts equal names side by side, which is what adjacent_find needs to see a duplicate.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a port is listed twice";
}

TEST(GamePortsTest, TheReportWarnsForEachDefaultAndNotForAnInstalledPort) {
    engine::testing::Harness harness;
    // Must run before the Install below, which takes one port off this list.
    EXPECT_EQ(GamePorts::OnDefault(), ListedNames()) << "a new run starts with every port on its default";

    Port<IAPManager>::Install(std::make_shared<OpenStore>());
    // Cleared after the install so that the counts below cover the lines of ReportDefaults()
    // alone.
    harness.LogLines().Clear();
    GamePorts::ReportDefaults();
    EXPECT_FALSE(Names(GamePorts::OnDefault(), "IAPManager"));
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "port IAPManager"), 0u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "port AdsManager is on its default"), 1u);
    // One fewer than the whole list, since the store is the single port installed here.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "is on its default"),
              ListedNames().size() - 1);
}

TEST(GamePortsTest, TheSetUpInstallsThisBuildsPiecesAndLeavesTheMissingOnesOnTheirDefault) {
    engine::testing::Harness harness;
    GamePorts::InstallAll();
    const std::vector<std::string> onDefault = GamePorts::OnDefault();
    for (const char* installed :
         {"TimeManSettings", "BattlePerkListener", "RulesPresenter", "TableResourceLoader", "BattleTutorial",
          "ResultRewardSlots", "LogMan", "LogDispatch", "InternetChecker"})
        EXPECT_FALSE(Names(onDefault, installed)) << installed;
    for (const char* missing : {"IAPManager", "AdsManager", "PvpLinks", "CheatLinks"})
        EXPECT_TRUE(Names(onDefault, missing)) << missing;
    // Asks the port itself, so the check does not rest on the GamePorts list alone.
    EXPECT_TRUE(Port<BattleTutorial>::IsInstalled());
}
