// The battle layout: the shipped file is the built-in layout, fits the tile grid, keeps monsters
// inside the visible battle area and puts its areas where monsters pass; a broken file falls back
// part by part with a log line, never whole unless it cannot be read.
#include "battle/world/BattleLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/world/GameRect.h"
#include "battle/world/Map/TileController.h"
#include "data/tables/GameConfig.h"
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
    // The grid's outer cell edges, with a margin.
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

// Where a monster meets the areas on its way: a flyer cruising at the top of its band still
// touches every area it must take; walking out on the ground a carrier meets the exit before the
// flip that sends monsters down again; and a carrier coming up a shaft by air never crosses the
// way down of the floor it arrives on, which would turn it back.
TEST_F(BattleLayoutTest, EveryAreaLiesWhereTheMonstersThatNeedItPass) {
    const BattleLayout& layout = BattleLayout::BuiltIn();
    const float flyBandTop = GameConfig().airtMaxHeight;
    const auto reachesFlyers = [&](glm::vec2 centre, glm::vec2 size, int32_t floor) {
        const float surface = layout.floors[static_cast<size_t>(floor)];
        return centre.y - size.y / 2.0f <= surface && centre.y + size.y / 2.0f > surface + flyBandTop;
    };
    for (const auto& transporter : layout.transporters) {
        if (transporter.kind == "JumpDown" || transporter.kind == "JumpUp") continue;  // walkers only
        EXPECT_TRUE(reachesFlyers(transporter.enter, transporter.size, transporter.enterFloor)) << transporter.name;
    }
    const BattleLayout::Trigger* exit = nullptr;
    const BattleLayout::Trigger* entrance = nullptr;
    const BattleLayout::Trigger* flip = nullptr;
    for (const auto& trigger : layout.triggers) {
        EXPECT_TRUE(reachesFlyers(trigger.area.position, trigger.area.size, 0)) << trigger.area.name;
        if (trigger.kind == "Exit") exit = &trigger;
        if (trigger.kind == "Entrance") entrance = &trigger;
        if (trigger.kind == "Flip") flip = &trigger;
    }
    ASSERT_TRUE(exit != nullptr && entrance != nullptr && flip != nullptr);
    const auto rightEdge = [](const BattleLayout::Trigger* t) { return t->area.position.x + t->area.size.x / 2.0f; };
    EXPECT_GT(rightEdge(entrance), rightEdge(exit));
    EXPECT_GT(rightEdge(exit), rightEdge(flip));

    for (const auto& down : layout.transporters) {
        if (down.kind != "VerticalMoveDown") continue;
        for (const auto& up : layout.transporters) {
            if (up.kind != "VerticalMoveUp" || up.enterFloor != down.exitFloor || up.exitFloor != down.enterFloor)
                continue;
            SCOPED_TRACE(down.name + " / " + up.name);
            // The carrier rises with its body touching the inner edge of the way up, then heads
            // out: right on an odd floor, left on an even one.
            if (down.enterFloor % 2 != 0) {
                EXPECT_LT(down.enter.x + down.size.x / 2.0f, up.enter.x + up.size.x / 2.0f);
            } else {
                EXPECT_GT(down.enter.x - down.size.x / 2.0f, up.enter.x - up.size.x / 2.0f);
            }
        }
    }
}

// Monster bodies: the land and sky ones are 0.6 wide, the boss 1.2; the feet are the position.
constexpr float kBodyWidths[] = {0.6f, 1.2f};

// Between the floor-end walls a monster stays inside the visible battle area: a body pressed
// against a wall still has its feet inside it, every floor-end area reaches into the span the
// walls leave, and the spawn points and every arrival mark lie inside it.
TEST_F(BattleLayoutTest, TheFloorEndsKeepMonstersInsideTheVisibleBattleArea) {
    const BattleLayout& layout = BattleLayout::BuiltIn();
    const GameRect rect = GameRect::Get();
    const float halfBody = kBodyWidths[0] / 2.0f;
    float left = -1e9f;  // the walls' inner faces
    float right = 1e9f;
    for (const auto& wall : layout.walls) {
        SCOPED_TRACE(wall.name);
        if (wall.position.x < 0.0f) {
            left = std::max(left, wall.position.x + wall.size.x / 2.0f);
            EXPECT_GE(wall.position.x + wall.size.x / 2.0f + halfBody, rect.left);
        } else {
            right = std::min(right, wall.position.x - wall.size.x / 2.0f);
            EXPECT_LE(wall.position.x - wall.size.x / 2.0f - halfBody, rect.right);
        }
    }
    ASSERT_LT(left, right);
    const auto reachable = [&](glm::vec2 centre, glm::vec2 size) {
        return centre.x - size.x / 2.0f < right && centre.x + size.x / 2.0f > left;
    };
    for (const auto& transporter : layout.transporters) {
        SCOPED_TRACE(transporter.name);
        EXPECT_TRUE(reachable(transporter.enter, transporter.size));
        EXPECT_TRUE(rect.Contains(glm::vec3(transporter.exit, 0.0f)));
    }
    for (const auto& trigger : layout.triggers)
        EXPECT_TRUE(reachable(trigger.area.position, trigger.area.size)) << trigger.area.name;
    for (const char* spawn : {"monsterSpawnLand", "monsterSpawnSky"})
        EXPECT_TRUE(rect.Contains(glm::vec3(layout.Holder(spawn), 0.0f))) << spawn;
}

// A teleport sets a monster down 0.6 of its body's width left of the exit mark, while it still
// fades in. There it must be clear of the transporters of its new floor: one it touched then would
// act on a monster still riding, or be missed when the monster later walks into it.
TEST_F(BattleLayoutTest, ATeleportSetsAMonsterDownClearOfTheWaysOffItsNewFloor) {
    const BattleLayout& layout = BattleLayout::BuiltIn();
    for (const auto& teleport : layout.transporters) {
        if (teleport.kind != "Teleport" && teleport.kind != "TeleportOut") continue;
        for (const float width : kBodyWidths) {
            const float feet = teleport.exit.x - 0.6f * width;
            SCOPED_TRACE(teleport.name + " body " + std::to_string(width) + " at " + std::to_string(feet));
            EXPECT_TRUE(GameRect::Get().Contains(glm::vec3(feet, teleport.exit.y, 0.0f)));
            for (const auto& other : layout.transporters) {
                if (other.enterFloor != teleport.exitFloor) continue;
                const bool overlaps = feet - width / 2.0f < other.enter.x + other.size.x / 2.0f &&
                                      feet + width / 2.0f > other.enter.x - other.size.x / 2.0f;
                EXPECT_FALSE(overlaps) << other.name;
            }
        }
    }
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
