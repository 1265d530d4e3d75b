// The world of the sound tests: a headless harness with 0.1 s frames, an audio system on the null
// backend, a Sound table of a few rows, their clips as recipes and the three mixers in a temporary
// asset folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/sound/SoundMan.h"
#include "engine/audio/AudioBackendNull.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace soundtest {

namespace fs = std::filesystem;

// Rows: effects of 0.5 s ("20160", also under another path as "20170"), 0.3 s ("10000"), a loop
// ("20120"), two pieces of music, and rows at fault: a clip that is not there, a group that is not
// there, a group name found twice, a mixer that is not there.
inline constexpr const char* kSoundTable = R"({"version":"1","data":{
  "20160": {"id":"20160","resource":"hit","path":"Sfx","mixer":"Sfx","mixerGroup":"Battle"},
  "20170": {"id":"20170","resource":"hit","path":"Other","mixer":"Sfx","mixerGroup":"Battle"},
  "10000": {"id":"10000","resource":"click","path":"Sfx/","mixer":"Sfx","mixerGroup":"UI"},
  "20120": {"id":"20120","resource":"spin","path":"Sfx","mixer":"Sfx","mixerGroup":"UI"},
  "1000":  {"id":"1000","resource":"lobby","path":"Bgm","mixer":"Bgm","mixerGroup":"Bgm"},
  "1010":  {"id":"1010","resource":"battle","path":"Bgm","mixer":"Bgm","mixerGroup":"Bgm"},
  "90000": {"id":"90000","resource":"gone","path":"Sfx","mixer":"Sfx","mixerGroup":"UI"},
  "90010": {"id":"90010","resource":"click","path":"Sfx","mixer":"Sfx","mixerGroup":"Nope"},
  "90020": {"id":"90020","resource":"click","path":"Sfx","mixer":"Sfx","mixerGroup":"Alert"},
  "90030": {"id":"90030","resource":"click","path":"Sfx","mixer":"Nowhere","mixerGroup":"UI"}
}})";

inline constexpr const char* kMasterMixer = R"({
  "groups": {"name":"Master","children":[{"name":"Sfx"},{"name":"Bgm"}]},
  "snapshots": {"Snapshot":{}, "Unpaused":{}, "Paused":{"Master/Sfx":-12}, "Exit":{"Master":-80},
                "Slow":{"Master/Sfx":-6}, "Fast":{"Master/Bgm":-6}},
  "startSnapshot": "Snapshot"})";
inline constexpr const char* kSfxMixer = R"({
  "groups": {"name":"Sfx","children":[{"name":"UI","children":[{"name":"Alert"}]},
                                      {"name":"Battle","volume":-6,"children":[{"name":"Alert"}]}]},
  "exposed": {"SfxVol":"Sfx"},
  "snapshots": {"Snapshot":{}, "Pause":{"Sfx/Battle":-80}},
  "startSnapshot": "Snapshot",
  "output": {"mixer":"Master","group":"Sfx"}})";
inline constexpr const char* kBgmMixer = R"({
  "groups": {"name":"Bgm"},
  "exposed": {"BgmVol":"Bgm"},
  "snapshots": {"Snapshot":{}},
  "startSnapshot": "Snapshot",
  "output": {"mixer":"Master","group":"Bgm"}})";

inline std::string Recipe(double seconds, bool loop = false) {
    std::ostringstream text;
    text << R"({"length":)" << seconds << R"(,"loop":)" << (loop ? "true" : "false")
         << R"(,"voices":[{"wave":"sine","frequency":440}]})";
    return text.str();
}

inline void Write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Other tables come from the shared table fixtures; the Sound table is the one above.
class SoundTables : public gametest::ScopedTables {
public:
    SoundTables() : ScopedTables(gametest::TableTexts{{"Tables/Sound", kSoundTable}}) {}
};

class SoundWorld : public gametest::GameWorld<SoundTables> {
protected:
    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = 0.1;
        return options;
    }

    SoundWorld() : GameWorld(Options()) {
        const fs::path root = harness.DataDir() / "assets";
        Write(root / "Sound/Sfx/hit.json", Recipe(0.5));
        Write(root / "Sound/Other/hit.json", Recipe(2.0));  // shadowed by the clip loaded first
        Write(root / "Sound/Sfx/click.json", Recipe(0.3));
        Write(root / "Sound/Sfx/spin.json", Recipe(1.0, true));
        Write(root / "Sound/Bgm/lobby.json", Recipe(4.0, true));
        Write(root / "Sound/Bgm/battle.json", Recipe(4.0, true));
        Write(root / "Sound/Mixers/Master.json", kMasterMixer);
        Write(root / "Sound/Mixers/Sfx.json", kSfxMixer);
        Write(root / "Sound/Mixers/Bgm.json", kBgmMixer);
        engine::Resources::SetRootOverride(root);

        auto made = std::make_unique<engine::AudioBackendNull>();
        backend = made.get();
        audio = std::make_unique<engine::AudioSystem>(harness.GetRuntime(), std::move(made));
    }
    ~SoundWorld() override {
        audio.reset();
        engine::Resources::SetRootOverride(std::nullopt);
    }

    SoundMan& Man() { return *SoundMan::In(); }
    // The voices the device would be playing now.
    const std::vector<engine::AudioBackendNull::Playing>& Voices() const { return backend->Voices(); }
    size_t VoicesOf(std::string_view clip) const {
        size_t count = 0;
        for (const auto& voice : Voices())
            count += voice.clip == clip ? 1 : 0;
        return count;
    }
    size_t Errors(std::string_view text) { return harness.LogLines().Count(engine::LogLevel::Error, text); }

    engine::AudioBackendNull* backend = nullptr;
    std::unique_ptr<engine::AudioSystem> audio;
};

}  // namespace soundtest
