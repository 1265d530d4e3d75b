// GameSetup: building the game, running it, and the end-of-run report.
#include "app/run/GameSetup.h"

#include <sys/resource.h>

#include <exception>
#include <filesystem>
#include <ostream>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/AppMan.h"
#include "app/AppRegistry.h"
#include "app/SortingLayerName.h"
#include "app/modes/GameScenes.h"
#include "app/run/GamePorts.h"
#include "app/run/RunPlan.h"
#include "battle/devtest/DevTestScenes.h"
#include "battle/world/BattleReport.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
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
#include "engine/text/EnumNames.h"
#include "ui/UIID.h"

namespace {

// User plus system time of the whole process, not of this game alone: a second game built in the
// same process also counts the time of the first. As an example, 2 s and 500000 us give 2000 + 500
// = 2500 ms.
double CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

// standalone has to be switched off by hand because it defaults to true; the other options keep
// their defaults.
GameSetup::Options GameSetup::Options::Headless() {
    Options options;
    options.headless = true;
    options.standalone = false;
    return options;
}

// The wall clock starts here, so the reported wallMs includes the time spent in Build. runtime_
// stays null, which tells Build to create a runtime and a view.
GameSetup::GameSetup(Options options)
    : options_(std::move(options)), wallStart_(std::chrono::steady_clock::now()) {}

// With runtime_ already set, Build skips the signal handlers, the log file, the app version and
// the view, so GetView() returns null. The caller's runtime must outlive this object, since the
// audio system is built on it.
GameSetup::GameSetup(Options options, engine::Runtime& runtime)
    : options_(std::move(options)), wallStart_(std::chrono::steady_clock::now()), runtime_(&runtime) {}

// The order matters. Each current pointer is cleared before its object dies, so nobody can look up
// a dead one. The services hold a raw pointer to http_ and go before it; the own runtime goes last
// because the view, audio and HTTP were built on it. The null checks leave alone whatever current
// objects a caller has set itself.
GameSetup::~GameSetup() {
    if (services_ != nullptr) {
        platform::PlatformServices::SetCurrent(nullptr);
        services_.reset();
    }
    if (links_ != nullptr) engine::LinkOpener::SetCurrent(nullptr);
    if (http_ != nullptr) engine::Http::SetCurrent(nullptr);
    view_.reset();
    links_.reset();
    http_.reset();
    audio_.reset();
    ownRuntime_.reset();
}

void GameSetup::ApplyLocalConfig(const nlohmann::json& config) {
    // A key that is absent or holds something other than a string reads as empty, so a wrong type
    // in the file does not throw.
    const auto text = [](const nlohmann::json& object, const char* key) -> std::string {
        const auto found = object.find(key);
        return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    if (const auto time = config.find("timeQuery"); time != config.end() && time->is_object()) {
        TimeQuerySettings settings;
        settings.serviceAddress = text(*time, "serviceAddress");
        settings.key = text(*time, "key");
        settings.ipEchoAddress = text(*time, "ipEchoAddress");
        // The settings are replaced as a whole: a key missing from the timeQuery object is passed
        // on as an empty string.
        TimeQuery::SetSettings(settings);
        if (!settings.ipEchoAddress.empty())
            DevelopeCommon::DevCommon::SetLocalIpEchoAddress(settings.ipEchoAddress);
    }
    if (std::string key = text(config, "objectKey"); !key.empty())
        DevelopeCommon::DevCommon::SetObjectKey(std::move(key));
}

// Does its work once. built_ is set before anything can fail, so a later call repeats the first
// outcome, success or failure, without trying again; an empty error_ means success.
bool GameSetup::Build() {
    if (built_) return error_.empty();
    built_ = true;
    if (runtime_ == nullptr) {
        if (options_.standalone) {
            engine::Runtime::InstallSignalHandlers();
            // The log also goes to a file in the data folder, so a player's report can carry it.
            auto fileLog = std::make_shared<engine::FileLogSink>(
                (engine::DataFolder::Path() / "deepvault.log").string());
            if (fileLog->IsOpen()) engine::Log::AddSink(fileLog);
        }
        // The seeds are fixed before ClockSeed() is asked, so that the generator starts from the
        // fixed seed and not from the clock.
        if (options_.seed) engine::Random::FixSeeds(*options_.seed);
        engine::Random::Seed(engine::Random::ClockSeed());

        engine::RuntimeOptions runtimeOptions;
        runtimeOptions.headless = options_.headless;
        if (!options_.version.empty()) engine::DeviceInfo::SetAppVersion(options_.version);
        ownRuntime_ = std::make_unique<engine::Runtime>(std::move(runtimeOptions));
        runtime_ = ownRuntime_.get();

        engine::ViewOptions viewOptions;
        viewOptions.backend = options_.headless ? engine::ViewBackend::Null : engine::ViewBackend::Window;
        viewOptions.sortingLayers = SortingLayerName::All();
        try {
            view_ = engine::View::Create(*runtime_, std::move(viewOptions));
        } catch (const std::exception& e) {
            error_ = e.what();
            return false;
        }
    } else if (options_.seed) {
        // A borrowed runtime is reseeded only on request; without the option the caller's random
        // state stays as it was.
        engine::Random::FixSeeds(*options_.seed);
        engine::Random::Seed(engine::Random::ClockSeed());
    }

    // Devices and services are chosen here, once: null ones for a headless run.
    audio_ = std::make_unique<engine::AudioSystem>(
        *runtime_,
        engine::CreateAudioBackend(options_.headless ? engine::AudioDevice::Null : engine::AudioDevice::Sdl));
    if (options_.standalone) BuildServices();

    try {
        AppRegistry::RegisterAll(*runtime_);
        GameScenes::RegisterAll(*runtime_);
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }
    GamePorts::InstallAll();

    // The plan belongs to the current run, so it is filled only now that the runtime exists.
    RunPlan& plan = RunPlan::Current();
    plan.stageId = options_.stage;
    plan.autoplay = options_.autoplay;
    plan.devScene = options_.devScene;
    plan.lobbyTab = options_.lobbyTab;
    if (plan.ShowsDevScene() && !devtest::DevTestScenes::Has(plan.devScene)) {
        // Not a developer scene: a screen id opens that screen when the boot ends.
        if (!engine::TryParseEnum<UIID>(plan.devScene)) {
            error_ = "--show: no developer scene is named " + plan.devScene + ", nor is a screen (the scenes: " +
                     devtest::DevTestScenes::NameList() + ")";
            return false;
        }
        // The one option serves both kinds of name. Moving the name over and clearing devScene
        // makes ShowsScreen() true and ShowsDevScene() false, so the checks below no longer treat
        // the run as a developer scene. The clear is needed because a moved-from string has no
        // guaranteed content.
        plan.screen = std::move(plan.devScene);
        plan.devScene.clear();
    }
    if (options_.autoplay && !RunPlan::ApplyAutoplay()) {
        error_ = "--autoplay: the auto-play settings asset cannot be read";
        return false;
    }
    if (plan.PlaysStage() || plan.ShowsDevScene()) {
        // The lambda copies the runtime pointer rather than capturing this, so the plan's quit
        // function does not depend on the GameSetup object.
        engine::Runtime* runtime = runtime_;
        plan.quit = [runtime] { runtime->RequestQuit(); };
        // A planned stage ends the run when its battle finishes; a developer scene runs on until
        // something else stops it.
        if (plan.PlaysStage()) BattleReport::OnFinished() = plan.quit;
    }
    if (options_.standalone) GamePorts::ReportDefaults();
    return true;
}

// HTTP comes first because the platform services are handed its pointer.
void GameSetup::BuildServices() {
    http_ = std::make_unique<engine::HttpCurl>(*runtime_);
    engine::Http::SetCurrent(http_.get());
    if (options_.headless) {
        links_ = std::make_unique<engine::LinkRecorder>();
    } else {
        links_ = std::make_unique<engine::LinkOpenerDesktop>();
    }
    engine::LinkOpener::SetCurrent(links_.get());

    // The vendor services' stand-ins, configured by platform.json in the data folder when there is one.
    platform::PlatformSettings platformSettings;
    const auto settingsPath = engine::DataFolder::Path() / "platform.json";
    if (std::filesystem::exists(settingsPath)) {
        auto text = engine::TextFile::Read(settingsPath);
        // Holds the read error, or is filled by Parse when the text is not valid. Either way
        // parsed stays empty and the run goes on with default settings; a missing file gives the
        // defaults without a message.
        std::string error = text ? std::string() : text.Error();
        std::optional<platform::PlatformSettings> parsed;
        if (text) parsed = platform::PlatformSettings::Parse(*text, &error);
        if (parsed) {
            platformSettings = *parsed;
            // The text is parsed again because PlatformSettings does not hand back the raw JSON.
            // With exceptions turned off, a failure gives a discarded value, which is_object()
            // rejects.
            const nlohmann::json config = nlohmann::json::parse(*text, nullptr, false);
            if (config.is_object()) ApplyLocalConfig(config);
        } else {
            engine::Log::Error("platform.json is not valid, the defaults are used: " + error);
        }
    }
    services_ = std::make_unique<platform::PlatformServices>(platformSettings, http_.get());
    platform::PlatformServices::SetCurrent(services_.get());
    if (!options_.headless) services_->UseScreens();
}

// A failed Build returns 1 before the runtime starts. After the frames, each check writes its own
// message and sets the status to 1 without returning, so one run can show several problems and
// still print its report.
int GameSetup::Run(std::ostream& out, std::ostream& err) {
    if (!Build()) {
        err << "deepvault: " << error_ << "\n";
        return 1;
    }
    runtime_->Start(0);
    std::optional<int64_t> frameLimit = options_.frames;
    // A screenshot without a frame limit stops the run after 2 frames, since it is taken only once
    // Run returns; an explicit limit, say 10, is kept.
    if (options_.screenshot && !frameLimit) frameLimit = 2;
    const int64_t frames = runtime_->Run(frameLimit);
    engine::Preferences::SaveDefaultIfChanged();
    int status = 0;
    if (const std::optional<std::string>& startError = AppMan::startError()) {
        err << "deepvault: " << *startError << "\n";
        status = 1;
    }
    const RunPlan& plan = RunPlan::Current();
    if (!plan.error.empty()) {
        err << "deepvault: " << (plan.PlaysStage() ? "--stage: " : "--show: ") << plan.error << "\n";
        status = 1;
    }
    // A game on a borrowed runtime has no view_, so asking it for a screenshot counts as a
    // failure.
    if (options_.screenshot && (view_ == nullptr || !view_->SaveScreenshot(*options_.screenshot))) {
        err << "deepvault: cannot write the screenshot " << *options_.screenshot << "\n";
        status = 1;
    }
    if (options_.report) out << ReportLine(frames) << std::endl;
    return status;
}

// ordered_json keeps the keys in the order they are added, and dump() without an indent gives a
// single line. With no active scene the name is empty and the build index is -1.
std::string GameSetup::ReportLine(int64_t frames) const {
    const engine::Scene* scene = runtime_->Scenes().Active();
    nlohmann::ordered_json report;
    report["scene"] = scene ? scene->Name() : std::string();
    report["buildIndex"] = scene ? scene->BuildIndex() : -1;
    report["frames"] = frames;
    report["wallMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_).count();
    report["cpuMs"] = CpuMilliseconds();
    report["exceptions"] = runtime_->ExceptionCount();
    const RunPlan& plan = RunPlan::Current();
    // Build leaves at most one of devScene and screen set, so the two lines sharing the key "show"
    // do not overwrite each other.
    if (plan.ShowsDevScene()) report["show"] = plan.devScene;
    if (plan.ShowsScreen()) report["show"] = plan.screen;
    if (plan.OpensLobby()) report["lobby"] = engine::ToString(*plan.lobbyTab);
    if (plan.PlaysStage()) {
        const BattleReport& battle = BattleReport::Current();
        report["stage"] = plan.stageId;
        // A battle cut short, for instance by the frame limit, reports "None"; the counts below
        // are written as they stand.
        report["result"] = battle.HasEnded() ? battle.result : std::string("None");
        report["stars"] = battle.stars;
        report["wavesCleared"] = battle.wavesCleared;
        report["trapsBuilt"] = battle.trapsBuilt;
        report["manaSpent"] = battle.manaSpent;
    }
    return report.dump();
}
