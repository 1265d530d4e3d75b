// GameSetup: the game put together from the run's options, the one place that does it: the
// runtime, view and audio, the network and link services with platform.json, the registries, the
// installed ports, the run plan, and the end-of-run report. The executable, the battle benches and
// the boot tests all build their game here.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "lobby/LobbyState.h"

namespace engine {
class AudioSystem;
class HttpCurl;
class LinkOpener;
class Runtime;
class View;
}  // namespace engine
namespace platform {
class PlatformServices;
}

class GameSetup {
public:
    struct Options {
        bool headless = false;                  // null backends and a fixed 1/60-s step
        std::optional<int64_t> frames;          // stop after this many frames
        bool report = false;                    // the end-of-run line of JSON
        std::optional<uint32_t> seed;           // fixes every clock-based random seed
        std::optional<std::string> screenshot;  // the last frame written to this PNG file
        std::string stage;                      // played as soon as the boot ends; empty: the usual start
        bool autoplay = false;                  // the developer auto-player plays that stage
        std::string devScene;                   // a developer test scene to show; empty: none
        std::optional<LobbyState> lobbyTab;     // the boot ends in the lobby on this tab; nullopt: as usual
        std::string version;                    // the application version the device reports; empty: unset
        // The executable's own process set-up: signal handlers, the log file in the data folder, HTTP,
        // the link opener, platform.json and the platform services, and the start-up report of the
        // ports still on their default.
        bool standalone = true;

        // What the test and bench worlds build: headless, without the executable's process set-up
        // (no network, no log file, no report), the usual start.
        static Options Headless();
    };

    // The game on its own runtime (the executable, the benches).
    explicit GameSetup(Options options);
    // The game on a runtime the caller owns and keeps (a test harness, which brings its view).
    GameSetup(Options options, engine::Runtime& runtime);
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    // Builds everything up to the first frame (the runtime is not started). False when the game
    // cannot start; error() then says why.
    bool Build();
    const std::string& error() const { return error_; }

    engine::Runtime& GetRuntime() { return *runtime_; }
    engine::View* GetView() { return view_.get(); }

    // The executable's whole run: Build, start, the frames, then the saved preferences, the
    // outcome's messages on err and the report on out. Returns the exit status.
    int Run(std::ostream& out, std::ostream& err);

    // The game's own part of platform.json: the web-time and IP-echo addresses with their service
    // key, and the key of the developer object helpers. Kept out of the source; nothing is set
    // when absent.
    static void ApplyLocalConfig(const nlohmann::json& config);

private:
    void BuildServices();
    // The end-of-run line: the scene, the frames, wall and CPU time, exceptions, the developer scene
    // shown, and the planned stage's outcome.
    std::string ReportLine(int64_t frames) const;

    Options options_;
    std::chrono::steady_clock::time_point wallStart_;
    std::unique_ptr<engine::Runtime> ownRuntime_;
    engine::Runtime* runtime_ = nullptr;
    std::unique_ptr<engine::View> view_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::HttpCurl> http_;
    std::unique_ptr<engine::LinkOpener> links_;
    std::unique_ptr<platform::PlatformServices> services_;
    std::string error_;
    bool built_ = false;
};
