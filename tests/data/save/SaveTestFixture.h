// The fixture of the save tests: a headless harness (temporary data folder, captured log, fixed
// clock) and the design tables of tests/fixtures/save/Tables over the shipped ones.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/LocalData.h"
#include "data/tables/TableMan.h"
#include "engine/io/Resources.h"
#include "engine/io/SaveFileStore.h"
#include "engine/io/SaveReader.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace savetest {

inline std::filesystem::path FixtureRoot() {
    return engine::testing::FixturesDir() / "save";
}

// The tables this suite's fixture gives (rules, cards, stages, tutorials, presents), the shipped
// table text for the rest; loaded for the life of the object.
class SaveTables : public gametest::ScopedTables {
public:
    SaveTables() : ScopedTables({}, FixtureRoot()) {}
};

class SaveTest : public gametest::GameWorld<SaveTables> {
protected:
    engine::SaveFileStore Store() const { return engine::SaveFileStore(harness.DataDir()); }
    std::filesystem::path PathOf(const std::string& name) const { return harness.DataDir() / name; }
    bool FileExists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
    // The strings of a save file as the store reads them (empty when there is none).
    std::vector<std::string> Strings(const std::string& name = "UserData") const {
        return Store().OpenReader(name).Strings();
    }
    std::string Bytes(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    bool Logged(std::string_view text) const { return harness.LogLines().Contains(text); }
    size_t LinesWith(std::string_view text) const {
        return harness.LogLines().Count(engine::LogLevel::Info, text) +
               harness.LogLines().Count(engine::LogLevel::Warning, text) +
               harness.LogLines().Count(engine::LogLevel::Error, text);
    }

};

}  // namespace savetest
