// The test fixture of the design-table tests: a headless harness (captured log, temporary data folder)
// and the tables loaded from tests/fixtures/tables, put back to unloaded afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "data/tables/AppSettings.h"
#include "data/tables/TableMan.h"
#include "engine/io/DeviceInfo.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"

namespace tabletest {

inline std::filesystem::path FixtureRoot() {
    return engine::testing::FixturesDir() / "tables";
}

// Points the resources at `root` for the life of the object, with every table and settings asset
// forgotten before and after.
class TableSandbox {
public:
    explicit TableSandbox(const std::filesystem::path& root) {
        Tables::TableMan::UnloadAll();
        Tables::TableMan::SetTextSource({});
        engine::Resources::SetRootOverride(root);
        AppSettings::Forget();
    }
    ~TableSandbox() {
        Tables::TableMan::UnloadAll();
        Tables::TableMan::SetTextSource({});
        engine::Resources::SetRootOverride(std::nullopt);
        engine::DeviceInfo::SetFacts(std::nullopt);
        AppSettings::Forget();
    }
    TableSandbox(const TableSandbox&) = delete;
    TableSandbox& operator=(const TableSandbox&) = delete;
};

// Tables of the fixture folder, loaded before each test.
class LoadedTables : public ::testing::Test {
protected:
    LoadedTables() { Tables::TableMan::Load(Tables::RefKind::Client, false); }

    bool Logged(const std::string& text) { return harness.LogLines().Contains(text); }
    size_t ErrorsWith(const std::string& text) {
        return harness.LogLines().Count(engine::LogLevel::Error, text);
    }

    engine::testing::Harness harness;
    TableSandbox sandbox{FixtureRoot()};
};

}  // namespace tabletest
