// The deepvault executable: parses the command line and runs the game set up from it (GameSetup).
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/run/GameSetup.h"
#include "data/check/DataCheck.h"
#include "lobby/LobbyState.h"

#ifndef DEEPVAULT_VERSION
// Turns the command line into a set of options, then either checks a data folder or hands the
// options to GameSetup, whose Run result becomes the exit code. Arguments are read once from left
// to right, and options that take a value advance the same index. Help and version answer at once,
// while the data check waits until all arguments have been read and the combinations tested. Any
// usage error prints the message with the help text and ends the process with 2.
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
    "  --show NAME     show the developer test scene NAME (a motion or sensing prototype, such as\n"
    "                  Bullet_Homming or TestLaser) in place of the configuration panel; only with\n"
    "                  the developer flag Config on in GlobalData/GlobalData.json. A screen id\n"
    "                  (such as Pop_LuckyBox or Pop_OpenReward) instead opens that screen with a\n"
    "                  sample parameter over the lobby when the boot ends\n"
    "  --lobby [TAB]   end the boot in the lobby on the tab TAB (research, cards, world, pvp or\n"
    "                  shop; default world), even when the tutorial scene is due, for this run only\n"
    "  --check-data [folder]\n"
    "                  check the design data of a data folder laid out like assets/ (default: the\n"
    "                  assets the game loads); prints one line per fault, exits 1 when there is one\n"
    "  --version       print the version and exit\n"
    "  --help          print this text and exit\n";

// Accepts a decimal number only when it fills the whole text and lies within min and max: "12x"
// fails because parsing stops at the x. out is written only on success.
bool ParseInteger(std::string_view text, int64_t min, int64_t max, int64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    // strtoll reports overflow through errno but never resets it, so an older error would make a
    // good number fail.
    errno = 0;
    long long value = std::strtoll(copy.c_str(), &end, 10);
    if (errno != 0 || end != copy.c_str() + copy.size() || value < min || value > max) return false;
    out = value;
    return true;
}

// Returns the exit code instead of exiting, so that main can pass it on with a plain return.
int UsageError(const std::string& message) {
    std::cerr << "deepvault: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    GameSetup::Options options;
    options.version = DEEPVAULT_VERSION;
    // Stays empty unless the data check is asked for, so it doubles as the switch between checking
    // and playing.
    std::optional<std::filesystem::path> checkData;  // the folder to validate
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. No value means the command line has ended; checks on the content are left to
        // each option.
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
            checkData = Tables::Check::DataCheck::ShippedRoot();
            // The folder is optional: a following argument that starts with a dash is left for the
            // loop as the next option, and the default set above stays.
            if (i + 1 < argc && argv[i + 1][0] != '-') checkData = std::filesystem::path(argv[++i]);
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
            // The range is checked in 64 bits before the cast below, so 4294967296 is refused
            // instead of wrapping to 0.
            if (!text || !ParseInteger(*text, 0, UINT32_MAX, seed)) return UsageError("--seed needs a number 0..4294967295");
            options.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--stage") {
            auto text = value(arg);
            // The dash test catches a forgotten value: in "--stage --report" the second word is
            // not taken for a stage id.
            if (!text || text->empty() || (*text)[0] == '-') return UsageError("--stage needs a stage id");
            options.stage = std::string(*text);
        } else if (arg == "--show") {
            auto text = value(arg);
            if (!text || text->empty() || (*text)[0] == '-') return UsageError("--show needs a scene or screen name");
            options.devScene = std::string(*text);
        } else if (arg == "--lobby") {
            // A bare --lobby means the world tab; a following word without a dash replaces it and
            // must be one of the enum's names.
            options.lobbyTab = LobbyState::world;
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                const std::string_view tab = argv[++i];
                options.lobbyTab = engine::TryParseEnum<LobbyState>(tab);
                // An unknown name leaves the optional empty, which would otherwise look as if
                // --lobby had not been given.
                if (!options.lobbyTab)
                    return UsageError("--lobby: no tab is named " + std::string(tab) +
                                      " (the tabs: research, cards, world, pvp, shop)");
            }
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

    // Tested after the loop, so the order in which the two options were given does not matter.
    if (!options.devScene.empty() && !options.stage.empty())
        return UsageError("--show and --stage cannot be used together");
    if (options.lobbyTab && !options.stage.empty())
        return UsageError("--lobby and --stage cannot be used together");
    // Runs before GameSetup is built, so a data check never starts the game, whatever other
    // options were given.
    if (checkData) return Tables::Check::DataCheck::RunCommand(*checkData, std::cout);

    // The options are moved into the setup and must not be read here afterwards.
    GameSetup setup(std::move(options));
    return setup.Run(std::cout, std::cerr);
}
