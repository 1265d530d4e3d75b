// The deepvault executable: parses the command line and runs the engine with the game's scenes.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/AppMan.h"
#include "app/AppRegistry.h"
#include "app/modes/GameScenes.h"
#include "app/run/GamePorts.h"
#include "app/run/RunPlan.h"
#include "app/SortingLayerName.h"
#include "battle/world/BattleReport.h"
#include "data/check/DataCheck.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/DeviceInfo.h"
#include "engine/io/Http.h"
#include "engine/io/HttpCurl.h"
#include "engine/io/LinkOpener.h"
#include "engine/io/LinkOpenerDesktop.h"
#include "engine/io/LinkRecorder.h"
#include "engine/io/Preferences.h"
#include "engine/io/TextFile.h"
#include "engine/render/View.h"
#include "foundation/DevelopeCommon/DevCommon.h"
#include "foundation/TimeQuery.h"
#include "platform/PlatformServices.h"

#ifndef DEEPVAULT_VERSION
#define DEEPVAULT_VERSION "0.0.0"
#endif

namespace {

constexpr const char* kUsage =
    "usage: deepvault [options]\n"
    "  --headless      run without a window: null backends and a fixed 1/60 s step\n"
    "  --frames N      stop after N frames\n"
    "  --report        when the run ends, print one line of JSON (scene, frames, wall and CPU time)\n"
    "  --seed S        fix every clock-based random seed to S\n"
    "  --screenshot F  when the run ends, write the last frame to the PNG file F (works headless;\n"
    "                  without --frames the run is 2 frames long)\n"
    "  --stage ID      when the boot ends, play the stage ID (for example normal_1_1) and end the\n"
    "                  run once it is over; --report then adds the battle's outcome\n"
    "  --autoplay      the developer auto-player plays the battle (waves, cards, skill picks and\n"
    "                  the result close by themselves), for this run only\n"
    "  --check-data [folder]\n"
    "                  check the design data of a data folder laid out like assets/ (default: the\n"
    "                  assets the game loads); prints one line per fault, exits 1 when there is one\n"
    "  --version       print the version and exit\n"
    "  --help          print this text and exit\n";

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;
    bool report = false;
    std::optional<uint32_t> seed;
    std::optional<std::string> screenshot;
    std::optional<std::filesystem::path> checkData;  // the folder to validate
    std::string stage;  // the stage to play after the boot; empty: the usual start
    bool autoplay = false;
};

bool ParseInteger(std::string_view text, int64_t min, int64_t max, int64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::string copy(text);
    errno = 0;
    long long value = std::strtoll(copy.c_str(), &end, 10);
    if (errno != 0 || end != copy.c_str() + copy.size() || value < min || value > max) return false;
    out = value;
    return true;
}

int UsageError(const std::string& message) {
    std::cerr << "deepvault: " << message << "\n" << kUsage;
    return 2;
}

// The game's own part of platform.json: the web-time and IP-echo addresses with their service key,
// and the key of the developer object helpers. Kept out of the source; nothing is set when absent.
void ApplyLocalConfig(const nlohmann::json& config) {
    const auto text = [](const nlohmann::json& object, const char* key) -> std::string {
        const auto found = object.find(key);
        return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    if (const auto time = config.find("timeQuery"); time != config.end() && time->is_object()) {
        TimeQuerySettings settings;
        settings.serviceAddress = text(*time, "serviceAddress");
        settings.key = text(*time, "key");
        settings.ipEchoAddress = text(*time, "ipEchoAddress");
        TimeQuery::SetSettings(settings);
        if (!settings.ipEchoAddress.empty()) DevelopeCommon::DevCommon::SetLocalIpEchoAddress(settings.ipEchoAddress);
    }
    if (std::string key = text(config, "objectKey"); !key.empty()) DevelopeCommon::DevCommon::SetObjectKey(std::move(key));
}

double CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            (void)name;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--version") {
            std::cout << "deepvault " << DEEPVAULT_VERSION << "\n";
            return 0;
        } else if (arg == "--check-data") {
            options.checkData = Tables::Check::DataCheck::ShippedRoot();
            if (i + 1 < argc && argv[i + 1][0] != '-') options.checkData = std::filesystem::path(argv[++i]);
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--report") {
            options.report = true;
        } else if (arg == "--frames") {
            auto text = value(arg);
            int64_t frames = 0;
            if (!text || !ParseInteger(*text, 0, INT64_MAX, frames)) return UsageError("--frames needs a count");
            options.frames = frames;
        } else if (arg == "--seed") {
            auto text = value(arg);
            int64_t seed = 0;
            if (!text || !ParseInteger(*text, 0, UINT32_MAX, seed)) return UsageError("--seed needs a number 0..4294967295");
            options.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--stage") {
            auto text = value(arg);
            if (!text || text->empty() || (*text)[0] == '-') return UsageError("--stage needs a stage id");
            options.stage = std::string(*text);
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--screenshot") {
            auto text = value(arg);
            if (!text || text->empty()) return UsageError("--screenshot needs a file name");
            options.screenshot = std::string(*text);
        } else {
            return UsageError("unknown option: " + std::string(arg));
        }
    }

    if (options.checkData) return Tables::Check::DataCheck::RunCommand(*options.checkData, std::cout);

    const auto wallStart = std::chrono::steady_clock::now();
    engine::Runtime::InstallSignalHandlers();
    // The log also goes to a file in the data folder, so a player's report can carry it.
    auto fileLog = std::make_shared<engine::FileLogSink>((engine::DataFolder::Path() / "deepvault.log").string());
    if (fileLog->IsOpen()) engine::Log::AddSink(fileLog);
    if (options.seed) engine::Random::FixSeeds(*options.seed);
    engine::Random::Seed(engine::Random::ClockSeed());

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.headless = options.headless;
    engine::DeviceInfo::SetAppVersion(DEEPVAULT_VERSION);
    engine::Runtime runtime(std::move(runtimeOptions));

    engine::ViewOptions viewOptions;
    viewOptions.backend = options.headless ? engine::ViewBackend::Null : engine::ViewBackend::Window;
    viewOptions.sortingLayers = SortingLayerName::All();
    std::unique_ptr<engine::View> view;
    try {
        view = engine::View::Create(runtime, std::move(viewOptions));
    } catch (const std::exception& e) {
        std::cerr << "deepvault: " << e.what() << "\n";
        return 1;
    }

    // Devices and services are chosen here, once: null ones for a headless run.
    engine::AudioSystem audio(runtime, engine::CreateAudioBackend(options.headless ? engine::AudioDevice::Null
                                                                                   : engine::AudioDevice::Sdl));
    engine::HttpCurl http(runtime);
    engine::Http::SetCurrent(&http);
    std::unique_ptr<engine::LinkOpener> links;
    if (options.headless) {
        links = std::make_unique<engine::LinkRecorder>();
    } else {
        links = std::make_unique<engine::LinkOpenerDesktop>();
    }
    engine::LinkOpener::SetCurrent(links.get());

    // The vendor services' stand-ins, configured by platform.json in the data folder when there is one.
    platform::PlatformSettings platformSettings;
    const auto settingsPath = engine::DataFolder::Path() / "platform.json";
    if (std::filesystem::exists(settingsPath)) {
        auto text = engine::TextFile::Read(settingsPath);
        std::string error = text ? std::string() : text.Error();
        std::optional<platform::PlatformSettings> parsed;
        if (text) parsed = platform::PlatformSettings::Parse(*text, &error);
        if (parsed) {
            platformSettings = *parsed;
            const nlohmann::json config = nlohmann::json::parse(*text, nullptr, false);
            if (config.is_object()) ApplyLocalConfig(config);
        } else {
            engine::Log::Error("platform.json is not valid, the defaults are used: " + error);
        }
    }
    auto services = std::make_unique<platform::PlatformServices>(platformSettings, &http);
    platform::PlatformServices::SetCurrent(services.get());
    if (!options.headless) services->UseScreens();

    try {
        AppRegistry::RegisterAll(runtime);
        GameScenes::RegisterAll(runtime);
    } catch (const std::exception& e) {
        std::cerr << "deepvault: " << e.what() << "\n";
        return 1;
    }
    GamePorts::InstallAll();

    RunPlan& plan = RunPlan::Current();
    plan.stageId = options.stage;
    plan.autoplay = options.autoplay;
    if (options.autoplay && !RunPlan::ApplyAutoplay()) {
        std::cerr << "deepvault: --autoplay: the auto-play settings asset cannot be read\n";
        return 1;
    }
    if (plan.PlaysStage()) {
        plan.quit = [&runtime] { runtime.RequestQuit(); };
        BattleReport::OnFinished() = plan.quit;
    }
    GamePorts::ReportDefaults();

    runtime.Start(0);
    std::optional<int64_t> frameLimit = options.frames;
    if (options.screenshot && !frameLimit) frameLimit = 2;
    int64_t frames = runtime.Run(frameLimit);
    engine::Preferences::SaveDefaultIfChanged();
    int status = 0;
    if (const std::optional<std::string>& startError = AppMan::startError()) {
        std::cerr << "deepvault: " << *startError << "\n";
        status = 1;
    }
    if (!plan.error.empty()) {
        std::cerr << "deepvault: --stage: " << plan.error << "\n";
        status = 1;
    }
    if (options.screenshot && !view->SaveScreenshot(*options.screenshot)) {
        std::cerr << "deepvault: cannot write the screenshot " << *options.screenshot << "\n";
        status = 1;
    }

    if (options.report) {
        const engine::Scene* scene = runtime.Scenes().Active();
        nlohmann::ordered_json report;
        report["scene"] = scene ? scene->Name() : std::string();
        report["buildIndex"] = scene ? scene->BuildIndex() : -1;
        report["frames"] = frames;
        report["wallMs"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        report["cpuMs"] = CpuMilliseconds();
        report["exceptions"] = runtime.ExceptionCount();
        if (plan.PlaysStage()) {
            const BattleReport& battle = BattleReport::Current();
            report["stage"] = plan.stageId;
            report["result"] = battle.HasEnded() ? battle.result : std::string("None");
            report["stars"] = battle.stars;
            report["wavesCleared"] = battle.wavesCleared;
            report["trapsBuilt"] = battle.trapsBuilt;
            report["manaSpent"] = battle.manaSpent;
        }
        std::cout << report.dump() << std::endl;
    }
    platform::PlatformServices::SetCurrent(nullptr);
    services.reset();
    engine::LinkOpener::SetCurrent(nullptr);
    engine::Http::SetCurrent(nullptr);
    view.reset();
    return status;
}
