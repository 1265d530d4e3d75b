// The map tests' world: a headless harness with the fixture design tables, the map templates
// registered, a generated tile grid, and a trap stand-in that records merges and merge arrows.
// Fixture cards: c001 and c005 build trap t001 (top), c002 t002 (both), c003 t003 (bottom),
// c004 t004 (no figure).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TemplateRegistry.h"
#include "battle/traps/Trap.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Map/MapTemplates.h"
#include "battle/world/Map/TileController.h"
#include "data/tables/TableMan.h"
#include "data/tables/TableTestFixture.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace maptest {

class TrapDouble : public Trap {
public:
    void Init(const std::string& unitId) override { id = unitId; }
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Merge() override { ++merges; }
    void ToggleMergeArrow(bool isOn) override { arrows.push_back(isOn); }
    void Recycle() override {}

    int merges = 0;
    std::vector<bool> arrows;
};

class MapWorld : public ::testing::Test {
protected:
    MapWorld() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "map", MapTemplates::List());
        engine::Object* holder = engine::Object::Create("tileHolder");
        controller = engine::Object::Create("tiles")->AddComponent<TileController>();
        controller->Init(&holder->Tf());
        controller->GenerateTiles();
    }

    InGame::Tile* At(int32_t x, int32_t y) const { return controller->GetTile(Map::Coord(x, y)); }

    // A trap of the trap id standing nowhere yet.
    TrapDouble* NewTrap(const std::string& trapId) {
        auto* trap = engine::Object::Create("trap_" + trapId)->AddComponent<TrapDouble>();
        trap->data.trapId = trapId;
        return trap;
    }
    TrapDouble* BuildOn(InGame::Tile* tile, const std::string& trapId) {
        TrapDouble* trap = NewTrap(trapId);
        trap->data.tile = tile;
        tile->Build(trap);
        return trap;
    }

    engine::testing::Harness harness;
    tabletest::TableSandbox sandbox{tabletest::FixtureRoot()};
    TileController* controller = nullptr;
};

}  // namespace maptest
