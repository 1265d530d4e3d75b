// The shared pieces of the game's test worlds: the design tables read from a test's own texts over a
// fixture folder, loaded for the life of an object inside the harness's run; the live save opened
// in the harness's data folder; and the world base that holds the harness, its tables and its save.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/save/LocalData.h"
#include "data/tables/TableMan.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"

namespace gametest {

// Table texts by resource path ("Tables/Trap"), in place of the files.
using TableTexts = std::map<std::string, std::string>;

// The fixture folder most worlds read their tables from (Tables/<Kind>.json under it).
inline std::filesystem::path FixtureTablesRoot() {
    return engine::testing::FixturesDir() / "tables";
}

// The whole text of a file; none when it cannot be read.
inline std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The client tables, loaded when made. A table's text comes from the texts given, else from
// `<root>/<path>.json`, else from the resources; or from a source of the test's own. Made after the
// harness, the tables belong to its run and go with it. Made inside a test over a world's own set,
// it replaces that set, and its end leaves the run without tables.
class ScopedTables {
public:
    explicit ScopedTables(TableTexts texts = {}, std::filesystem::path root = FixtureTablesRoot())
        : ScopedTables(FromTextsOver(std::move(texts), std::move(root))) {}
    explicit ScopedTables(Tables::TableMan::TextSource source) {
        Tables::TableMan::UnloadAll();
        Tables::TableMan::SetTextSource(std::move(source));
        Tables::TableMan::Load(Tables::RefKind::Client, false);
    }
    ~ScopedTables() {
        Tables::TableMan::UnloadAll();
        Tables::TableMan::SetTextSource({});
    }
    ScopedTables(const ScopedTables&) = delete;
    ScopedTables& operator=(const ScopedTables&) = delete;

    static Tables::TableMan::TextSource FromTextsOver(TableTexts texts, std::filesystem::path root) {
        return [texts = std::move(texts), root = std::move(root)](
                   std::string_view resourcePath) -> engine::ResourceResult<std::string> {
            if (auto found = texts.find(std::string(resourcePath)); found != texts.end()) return found->second;
            if (std::optional<std::string> file = ReadFile(root / (std::string(resourcePath) + ".json")))
                return *std::move(file);
            return engine::Resources::LoadText(resourcePath);
        };
    }
};

// The game's own shipped tables, loaded for the life of the object in the same way.
class ShippedTables : public ScopedTables {
public:
    ShippedTables() : ScopedTables(Tables::TableMan::TextSource{}) {}
};

// The live save of a test: the save file of that name in the harness's data folder (the run's own
// temporary folder), opened afresh when made, so a new player unless the test wrote the file first.
// Made after the harness and the tables (opening checks the save against them), it belongs to that
// run: its live parts stay until the run ends, since scene objects torn down with the harness may
// still reach them, and the folder goes with the harness.
class ScopedSave {
public:
    static constexpr const char* kName = "UserData";

    explicit ScopedSave(std::string name = kName) : name_(std::move(name)) { Open(); }
    ScopedSave(const ScopedSave&) = delete;
    ScopedSave& operator=(const ScopedSave&) = delete;

    // Forgets the live parts and reads the file back, as the next start of the game would.
    void Reopen() const { Open(); }
    const std::string& Name() const { return name_; }

private:
    void Open() const {
        if (LocalData::HasInstance()) LocalData::In().Destroy();
        LocalData::In().Open(name_);
    }

    std::string name_;
};

// A world without a save of its own.
struct NoSave {};

// A test's world: the harness that owns the run, then its table set (ScopedTables or a fixture set
// made from it), then its save (ScopedSave, or none), so both belong to that run. A world derives
// from it with its own set and harness options; its own members come after all three.
template <class TableSet = ScopedTables, class SaveSet = NoSave>
class GameWorld : public ::testing::Test {
protected:
    explicit GameWorld(engine::testing::HarnessOptions options = {}) : harness(std::move(options)) {}
    // The table set made from these arguments (a set's own texts).
    template <class... TableArgs>
    explicit GameWorld(engine::testing::HarnessOptions options, TableArgs&&... tableArgs)
        : harness(std::move(options)), tables(std::forward<TableArgs>(tableArgs)...) {}

    mutable engine::testing::Harness harness;  // mutable: const checks read its log
    TableSet tables;
    [[no_unique_address]] SaveSet save;
};

}  // namespace gametest
