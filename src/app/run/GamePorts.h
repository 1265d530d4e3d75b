// GamePorts: every port of the game in one list, lowest layer first: the implementations the shell
// installs when the game is set up, and the start-up report of the ports still on their default.
#pragma once

#include <functional>
#include <string>
#include <vector>

class GamePorts {
public:
    struct Entry {
        std::string name;                 // the port's interface
        std::function<bool()> installed;  // whether this run has an implementation installed
    };

    // Every port of the game; a port added anywhere is added here.
    static const std::vector<Entry>& All();
    // Installs this build's implementations for the current run: the game config's clock settings,
    // the battle's perk listener, the screens of the rules, the table resources, the tutorial
    // director, the result's reward slots, the analytics dispatcher and the connection check. The
    // boot's cheat and service links and the battle's scene links are installed with the
    // registries that own them (AppRegistry, GameScenes). The ad and store managers and the PVP,
    // lobby, trap-pass and research pieces are not built yet: their ports stay on their defaults.
    static void InstallAll();
    // The names of the ports still on their default, in list order.
    static std::vector<std::string> OnDefault();
    // One warning line per port still on its default.
    static void ReportDefaults();
};
