// The battle layout: the shipped file is the built-in layout and fits the tile grid; a broken
// file falls back part by part with a log line, never whole unless it cannot be read.
#include "battle/world/BattleLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/world/Map/TileController.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"

namespace {

using Json = nlohmann::ordered_json;

class BattleLayoutTest : public ::testing::Test {
protected:
    static Json Shipped() {
        engine::ResourceResult<Json> json = engine::Resources::LoadJson(BattleLayout::RESOURCE);
        EXPECT_TRUE(json.Ok()) << json.Error();
        return json.Ok() ? *json : Json::object();
    }
    size_t Warnings() const { return harness.LogLines().Count(engine::LogLevel::Warning); }

    mutable engine::testing::Harness harness;
};

TEST_F(BattleLayoutTest, TheShippedFileIsTheBuiltInLayoutAndReadsWithoutAComplaint) {
    const BattleLayout layout = BattleLayout::Load();
    EXPECT_EQ(layout, BattleLayout::BuiltIn());
    EXPECT_EQ(Warnings(), 0u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error), 0u);
}

TEST_F(BattleLayoutTest, TheFloorsAreTheWalkingSurfacesOfTheTileRowsAndEveryAreaLiesInTheGrid) {
    const BattleLayout& layout = BattleLayout::BuiltIn();
    for (int32_t floor = 0; floor < BattleLayout::FLOOR_COUNT; ++floor) {
        SCOPED_TRACE(floor);
        // A tile row's centre stands 2 above its floor's surface, half a 4-unit cell.
        const float rowCentre = TileController::TILE_Y0 - TileController::TILE_DY * static_cast<float>(floor);
        EXPECT_FLOAT_EQ(layout.floors[static_cast<size_t>(floor)], rowCentre - TileController::TILE_DY / 2.0f);
    }
    // The grid's outer cell edges, with room for the floor-end walls just beyond them.
    const float gridLeft = TileController::TILE_X0 - TileController::TILE_DX / 2.0f;
    const float gridRight = gridLeft + TileController::TILE_DX * TileController::MAP_X;
    const auto inGrid = [&](glm::vec2 point) {
        return point.x >= gridLeft - 0.5f && point.x <= gridRight + 0.5f && point.y >= layout.floors[3] &&
               point.y <= layout.floors[0] + TileController::TILE_DY;
    };
    for (const auto& transporter : layout.transporters) {
        SCOPED_TRACE(transporter.name);
        EXPECT_TRUE(inGrid(transporter.enter));
        EXPECT_TRUE(inGrid(transporter.exit));
        // The entry sits on the floor it says, the arrival on or above the floor it says.
        EXPECT_GE(transporter.enter.y, layout.floors[static_cast<size_t>(transporter.enterFloor)]);
        EXPECT_GE(transporter.exit.y, layout.floors[static_cast<size_t>(transporter.exitFloor)]);
        if (transporter.exitFloor > 0) {
            EXPECT_LT(transporter.exit.y, layout.floors[static_cast<size_t>(transporter.exitFloor - 1)]);
        }
    }
    for (const auto& trigger : layout.triggers) EXPECT_TRUE(inGrid(trigger.area.position)) << trigger.area.name;
    EXPECT_EQ(layout.walls.size(), 2u * BattleLayout::FLOOR_COUNT);
}

TEST_F(BattleLayoutTest, ABrokenSectionFallsBackAloneWithALogLine) {
    struct Case {
        const char* name;
        const char* key;
        Json value;
    };
    const Case cases[] = {
        {"floors not falling", "floors", Json::array({6, 2, 3, -6})},
        {"floors too few", "floors", Json::array({6, 2, -2})},
        {"floors not numbers", "floors", Json::array({"6", 2, -2, -6})},
        {"camera without size", "camera", Json{{"position", {0, 0}}}},
        {"camera of size 0", "camera", Json{{"position", {0, 0}}, {"orthoSize", 0}}},
        {"transporters not a list", "transporters", Json{{"a", 1}}},
        {"walls missing", "walls", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = Shipped();
        json[c.key] = c.value;
        json["holders"]["fxHolder"] = {1.5, -2.5};  // a good change elsewhere is kept
        const size_t before = Warnings();
        const BattleLayout layout = BattleLayout::Parse(json, "test");
        EXPECT_EQ(Warnings(), before + 1);
        EXPECT_EQ(layout.floors, BattleLayout::BuiltIn().floors);
        EXPECT_EQ(layout.cameraOrthoSize, BattleLayout::BuiltIn().cameraOrthoSize);
        EXPECT_EQ(layout.transporters, BattleLayout::BuiltIn().transporters);
        EXPECT_EQ(layout.walls, BattleLayout::BuiltIn().walls);
        EXPECT_EQ(layout.Holder("fxHolder"), glm::vec2(1.5f, -2.5f));
    }
}

TEST_F(BattleLayoutTest, ABrokenEntryIsLeftOutAndTheRestOfItsListKept) {
    const Json shipped = Shipped();
    struct Case {
        const char* name;
        const char* list;
        const char* member;
        Json value;
    };
    const Case cases[] = {
        {"unknown transporter kind", "transporters", "kind", "Catapult"},
        {"exit floor out of range", "transporters", "exitFloor", 4},
        {"negative size", "transporters", "size", Json::array({-1, 2})},
        {"flip without a direction", "triggers", "sendDir", "up"},
        {"unknown trigger kind", "triggers", "kind", "Trap"},
        {"wall position of three numbers", "walls", "position", Json::array({1, 2, 3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = shipped;
        Json& list = json[c.list];
        // The flip trigger is the last of the triggers; the first entry otherwise.
        Json& entry = std::string(c.list) == "triggers" ? list.back() : list.front();
        entry[c.member] = c.value;
        const BattleLayout layout = BattleLayout::Parse(json, "test");
        const size_t expected = shipped[c.list].size() - 1;
        const size_t read = std::string(c.list) == "transporters" ? layout.transporters.size()
                            : std::string(c.list) == "triggers"   ? layout.triggers.size()
                                                                  : layout.walls.size();
        EXPECT_EQ(read, expected);
        EXPECT_TRUE(harness.LogLines().Contains(std::string("of \"") + c.list + "\" is broken and left out"));
    }
}

TEST_F(BattleLayoutTest, AFileThatCannotBeReadGivesTheBuiltInLayoutWhole) {
    EXPECT_EQ(BattleLayout::Load("Battle/NoSuchLayout"), BattleLayout::BuiltIn());
    EXPECT_TRUE(harness.LogLines().Contains("the battle layout cannot be read"));
    EXPECT_EQ(BattleLayout::Parse(Json::array({1, 2}), "test"), BattleLayout::BuiltIn());
    EXPECT_TRUE(harness.LogLines().Contains("test: the battle layout is not an object"));
}

}  // namespace
