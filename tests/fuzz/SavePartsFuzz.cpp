// Fuzzes the opening of the game's save: the file of 19 parts read through the store, the version
// check and every part's reader. Input that is no save file is taken as its strings, one a line,
// and written with valid checksums, so the part readers see mutated JSON too. A damaged file never
// opens as whole, is moved aside, and fills no part past its damage; whatever opens saves and
// reopens whole with the same parts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/LocalData.h"
#include "data/save/SaveData.h"
#include "data/save/SavedParts.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/SaveFileFormat.h"
#include "engine/io/SaveFileStore.h"
#include "MemoryFileSystem.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The game's parts with their empty containers only: the start data and the repair after a load
// read the design tables, which are not loaded here.
class PartsHandler : public SaveData::IDataHandler {
public:
    void InitSaveDataTag(const SaveData::AddTagDelegate& addTag) override {
        for (const auto& [tag, type] : UserData::SavedParts()) addTag(tag, type);
    }
    void InitSaveDataOnCreated(const std::string&, UserData::IUserData& data) override { data.Init(); }
    void InitSaveDataOnLoaded(SaveData::Parts&) override {}
};

std::string FileFrom(std::string_view bytes) {
    if (bytes.substr(0, 7) == "DVSAVE ") return std::string(bytes);
    std::vector<std::string> strings;
    size_t start = 0;
    while (start <= bytes.size()) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        strings.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return engine::SaveFileFormat::Encode(strings);
}

bool StartsWithVersion(const std::vector<std::string>& strings) {
    if (strings.empty()) return false;
    const std::optional<engine::Json> json = engine::ParseJson(strings.front());
    return json && json->is_string() && json->get<std::string>() == LocalData::DATA_VERSION;
}

bool Contains(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSinks({});
        return true;
    }();
    (void)quiet;
    const std::string file = FileFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    const engine::SaveFileParse parse = engine::SaveFileFormat::Decode(file);

    fuzzsave::MemoryFileSystem folder;
    engine::SaveFileStore store("/save", folder);
    const std::string main = store.MainPath("UserData").string();
    folder.files[main] = file;
    PartsHandler handler;
    SaveData save(store);
    const bool loaded = save.Open("UserData", LocalData::DATA_VERSION, false, &handler);
    const SaveData::OpenReport& report = save.LastOpen();

    Require(loaded == StartsWithVersion(parse.strings));
    Require(report.loaded == loaded);
    if (!parse.whole) {
        Require(report.source == engine::SaveReadState::Partial);
        Require(report.movedAside == "UserData.damaged-1" && folder.files.at("/save/UserData.damaged-1") == file);
    } else {
        Require(report.source == engine::SaveReadState::Whole);
        Require(report.movedAside.empty() == loaded);
    }
    const std::vector<std::string>& tags = save.keys();
    for (size_t index = 1; index < tags.size(); ++index) {
        Require(save.Item(tags[index]) != nullptr);
        // A part the file does not hold whole starts fresh.
        if (loaded && index >= parse.strings.size()) Require(Contains(report.freshParts, tags[index]));
    }

    // What opened saves, and reopens whole with the same parts.
    Require(save.SaveAll() == SaveData::SaveResult::Saved);
    SaveData again(store);
    Require(again.Open("UserData", LocalData::DATA_VERSION, false, &handler));
    Require(again.LastOpen().source == engine::SaveReadState::Whole && again.LastOpen().freshParts.empty());
    for (size_t index = 1; index < tags.size(); ++index) {
        Require(SaveData::ToJson(*again.Item(tags[index])) == SaveData::ToJson(*save.Item(tags[index])));
    }
    return 0;
}
