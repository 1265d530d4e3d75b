// Blocked floors: the coordinate tables by block number, the covers shown and the transporters
// switched, and the out-of-range numbers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/world/MantleController.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace {

using Coords = std::vector<Map::Coord>;

// Checks the two halves of MantleController: the static lookups that turn a block number into
// blocked coordinates and a treasure room tile, and Init, which shows covers and switches
// transporters and shaft lids for such a number. The lookup tests need only a harness to catch the
// log. The display tests fill in one controller, call Init on it for one number after another and
// read the active flags back as strings of 0 and 1.
std::string Text(const Coords& coords) {
    std::string text;
    for (const Map::Coord coord : coords)
        text += coord.ToString();
    return text;
}

TEST(MantleCoordsTest, BlockCoordinatesAndRoomTileByBlockNumber) {
    engine::testing::Harness harness;
    const struct {
        int32_t blockNo;
        std::optional<Coords> blocked;
        Map::Coord room;
    } cases[] = {
        {0, std::nullopt, {1, 3}},
        {1, Coords{{1, 3}, {0, 3}}, {2, 3}},
        {4, Coords{{1, 3}, {0, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, {4, 2}},
        {8,
         Coords{
             {1, 3}, {0, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {4, 2}, {5, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}},
         {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blockNo);
        const std::optional<Coords> blocked = MantleController::GetBlockCoords(c.blockNo);
        // The assert leaves the test when only one side has a value, so the expected list can be
        // dereferenced whenever the actual one is set.
        ASSERT_EQ(blocked.has_value(), c.blocked.has_value());
        if (blocked) {
            // The joined text compares order as well as content, and the order matters because
            // each step appends its tiles to the previous list.
            EXPECT_EQ(Text(*blocked), Text(*c.blocked));
        }
        EXPECT_EQ(MantleController::GetTreasureCoord(c.blockNo), c.room);
    }
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error), 0u);
}

TEST(MantleCoordsTest, TheRoomStandsOnTheTileTheNextStepCloses) {
    engine::testing::Harness harness;
    // The loop stops before MAX_BLOCK_NO because each pass also reads the list of n + 1.
    for (int32_t n = 0; n < MantleController::MAX_BLOCK_NO; ++n) {
        SCOPED_TRACE(n);
        const Coords next = *MantleController::GetBlockCoords(n + 1);
        // Number 0 has no list, so it counts as empty here: next[0] must then be (1, 3), the room
        // tile of number 0.
        const Coords current = MantleController::GetBlockCoords(n).value_or(Coords{});
        const Map::Coord room = MantleController::GetTreasureCoord(n);
        // The tiles the step adds start with the room's tile, and the room's tile is never blocked.
        ASSERT_GT(next.size(), current.size());
        EXPECT_EQ(next[current.size()], room);
        for (const Map::Coord coord : current)
            EXPECT_NE(coord, room);
    }
}

TEST(MantleCoordsTest, OutOfRangeNumbersAreLoggedAndFallBack) {
    engine::testing::Harness harness;
    // Both out-of-range sides fall back to the tile that number 0 gives.
    EXPECT_EQ(MantleController::GetTreasureCoord(9), Map::Coord(1, 3));
    EXPECT_EQ(MantleController::GetTreasureCoord(-1), Map::Coord(1, 3));
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "잘못된 막힌땅 번호 9"), 1u);
    // Past 8 there are no further steps to close.
    EXPECT_EQ(MantleController::GetBlockCoords(1000)->size(), 12u);
    // Unlike 0, a negative number gives a list that is present but empty, so the result can be
    // dereferenced.
    EXPECT_TRUE(MantleController::GetBlockCoords(-3)->empty());
}

// Fills in the references that Init works on, with sprites for Chapter_1 only, so that another
// theme takes the path of missing sprites.
class MantleDisplayTest : public ::testing::Test {
protected:
    MantleDisplayTest() {
        mantle = engine::Object::Create("world")->AddComponent<MantleController>();
        // Insertion order counts: piece i becomes digit i in Shown and receives sprite i of the
        // theme.
        for (int i = 0; i < 6; ++i) {
            mantle->mantles_b2.emplace_back(Piece("b2_" + std::to_string(i)));
            mantle->mantles_b3.emplace_back(Piece("b3_" + std::to_string(i)));
        }
        mantle->subMantle_b2 = Piece("sub2");
        mantle->subMantle_b3 = Piece("sub3");
        mantle->transporterB1Down = engine::Object::Create("B1Down");
        mantle->transporterB2Up = engine::Object::Create("B2Up");
        mantle->transporterB2Down = engine::Object::Create("B2Down");
        mantle->transporterB3Up = engine::Object::Create("B3Up");
        mantle->shaftLidB1 = engine::Object::Create("ShaftLid1");
        mantle->shaftLidB2 = engine::Object::Create("ShaftLid2");
        std::vector<engine::SpritePtr> sprites;
        for (int i = 0; i < 6; ++i)
            sprites.push_back(
                std::make_shared<engine::Sprite>("cover" + std::to_string(i), nullptr, engine::Rect{}));
        mantle->b2_sprites.Add(ThemeKind::Chapter_1, sprites);
        mantle->b3_sprites.Add(ThemeKind::Chapter_1, sprites);
        // The two sub-covers get different sprites, so that taking the one of the wrong floor
        // would show in the sprite name.
        mantle->b2_subMantles.Add(ThemeKind::Chapter_1, sprites[0]);
        mantle->b3_subMantles.Add(ThemeKind::Chapter_1, sprites[1]);
    }
    // The renderer must be on the piece before Init runs, since the theme's sprite is set on it
    // and read back from it.
    static engine::Object* Piece(const std::string& name) {
        engine::Object* piece = engine::Object::Create(name);
        piece->AddComponent<engine::SpriteRenderer>();
        return piece;
    }
    // Which of the six pieces of the floor are shown, as a text of 0 and 1.
    static std::string Shown(const std::vector<engine::Ref<engine::Object>>& pieces) {
        std::string shown;
        for (const engine::Ref<engine::Object>& piece : pieces)
            shown += piece->ActiveSelf() ? '1' : '0';
        return shown;
    }
    // The order of this list fixes which digit stands for which transporter in the case table.
    std::string Transporters() const {
        std::string on;
        for (const engine::Object* t : {mantle->transporterB1Down.Get(), mantle->transporterB2Up.Get(),
                                        mantle->transporterB2Down.Get(), mantle->transporterB3Up.Get()})
            on += t->ActiveSelf() ? '1' : '0';
        return on;
    }
    std::string Lids() const {
        std::string on;
        for (const engine::Object* lid : {mantle->shaftLidB1.Get(), mantle->shaftLidB2.Get()})
            on += lid->ActiveSelf() ? '1' : '0';
        return on;
    }

    engine::testing::Harness harness;
    MantleController* mantle = nullptr;
};

TEST_F(MantleDisplayTest, CoversTransportersAndShaftLidsFollowTheBlockNumber) {
    // Numbers 1 to 4 fill B3 and 5 to 8 fill B2. At 4 the six B3 covers and the sub-cover are on,
    // so B2Down and B3Up go off and the lid over the shaft from B2 goes on; at 8 the same happens
    // one floor higher. 9 displays like 8, while -1 shows no cover but, unlike 0, switches all
    // four transporters on.
    const struct {
        int32_t blockNo;
        const char* b3;
        bool sub3;
        const char* b2;
        bool sub2;
        const char* transporters;  // B1Down, B2Up, B2Down, B3Up
        const char* lids;          // over the shaft from B1, from B2: on where the way down is off
    } cases[] = {
        {0, "000000", false, "000000", false, "0011", "00"},  // untouched: as the scene placed them
        {1, "110000", false, "000000", false, "1111", "00"},
        {3, "111100", false, "000000", false, "1111", "00"},
        {4, "111111", true, "000000", false, "1100", "01"},
        {5, "111111", true, "110000", false, "1100", "01"},
        {8, "111111", true, "111111", true, "0000", "11"},
        {9, "111111", true, "111111", true, "0000", "11"},
        {-1, "000000", false, "000000", false, "1111", "00"},
    };
    // One controller serves all cases, so Init has to hide covers as well as show them: -1 comes
    // right after 9, which left all of them on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blockNo);
        // The scene placed two transporters off; block 0 must leave them so.
        mantle->transporterB1Down->SetActive(false);
        mantle->transporterB2Up->SetActive(false);
        mantle->transporterB2Down->SetActive(true);
        mantle->transporterB3Up->SetActive(true);
        mantle->shaftLidB1->SetActive(false);
        mantle->shaftLidB2->SetActive(false);
        mantle->Init(ThemeKind::Chapter_1, c.blockNo);
        EXPECT_EQ(Shown(mantle->mantles_b3), c.b3);
        EXPECT_EQ(mantle->subMantle_b3->ActiveSelf(), c.sub3);
        EXPECT_EQ(Shown(mantle->mantles_b2), c.b2);
        EXPECT_EQ(mantle->subMantle_b2->ActiveSelf(), c.sub2);
        EXPECT_EQ(Transporters(), c.transporters);
        EXPECT_EQ(Lids(), c.lids);
    }
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error,
                                       "잘못된 땅 막기 숫자 : 9  ( 1 ~ 8 ) 의 값으로 해야됩니다."),
              1u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "잘못된 땅 막기 숫자 : -1"), 1u);
}

TEST_F(MantleDisplayTest, ThemeSpritesGoOnThePiecesAndAMissingThemeIsLogged) {
    // Number 0 shows no cover, yet the theme's sprites are still put on the hidden pieces.
    mantle->Init(ThemeKind::Chapter_1, 0);
    EXPECT_EQ(mantle->mantles_b3[4]->GetComponent<engine::SpriteRenderer>()->GetSprite()->Name(), "cover4");
    EXPECT_EQ(mantle->subMantle_b3->GetComponent<engine::SpriteRenderer>()->GetSprite()->Name(), "cover1");
    // The missing sprites must not stop Init: the covers still follow number 2, three of them on
    // B3.
    mantle->Init(ThemeKind::Chapter_2, 2);
    // The bound is a minimum because several sprite lookups can miss for the same theme.
    EXPECT_GE(harness.LogLines().Count(engine::LogLevel::Error, "Chapter_2"), 1u);
    EXPECT_EQ(Shown(mantle->mantles_b3), "111000");
}

}  // namespace
