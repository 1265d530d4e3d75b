// The fixture of the rules tests: a headless harness (temporary data folder, captured log, fixed
// clock) and the design tables of tests/fixtures/rules/Tables over the shipped ones, with texts a
// test may replace.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "data/save/LocalData.h"
#include "data/tables/TableMan.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace rulestest {

inline std::filesystem::path FixtureRoot() {
    return engine::testing::FixturesDir() / "rules";
}

// Loads every table for the life of the object: a text of `replaced` (by resource path, such as
// "Tables/Rules"), else the fixture's, else the shipped one.
class RulesTables : public gametest::ScopedTables {
public:
    explicit RulesTables(std::map<std::string, std::string> replaced = {})
        : ScopedTables(std::move(replaced), FixtureRoot()) {}
};

// The fixture's Rules text with one numeric member of its rows given another value.
inline std::string RulesWith(const std::string& member, int value) {
    std::ifstream in(FixtureRoot() / "Tables" / "Rules.json", std::ios::binary);
    engine::Json rules = engine::Json::parse(in);
    engine::Json& row = rules["data"];
    EXPECT_TRUE(row.contains(member) && row[member].is_number()) << member << " is not in the fixture's Rules";
    row[member] = value;
    return rules.dump();
}

// A harness and the fixture tables; the save of the data folder is opened on request and
// forgotten afterwards.
class RulesTest : public gametest::GameWorld<RulesTables> {
protected:
    void OpenSave() { LocalData::In().Open("UserData"); }
    bool Logged(std::string_view text) const { return harness.LogLines().Contains(text); }

};

}  // namespace rulestest
