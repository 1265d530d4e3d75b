// The dragged card: its ghost and range guide, following the pointer and mirroring by floor.
#include <gtest/gtest.h>

#include <string>

#include "battle/world/StageMan.h"
#include "battle/world/taps/TapsWorld.h"

namespace tapstest {
namespace {

// Fixture that adds a stage manager holding the taps world's camera, and a way to count the ghosts
// and range guides lying idle in their pools.
class HoverTest : public TapsWorld {
protected:
    HoverTest() {
        stageMan = engine::Object::Create("StageMan")->AddComponent<StageMan>();
        stageMan->mainCam = camera;
    }

    static size_t Idle(const char* poolKey, const char* name) {
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        // The pool is looked up with its element type: the HUD key goes with UI::HUD, and every
        // other key passed here is taken as a Guide pool.
        if (std::string(poolKey) == PoolFactory::HUD)
            return pools->FindPool<UI::HUD>(poolKey)->QueueCount(name);
        return pools->FindPool<Guide>(poolKey)->QueueCount(name);
    }

    StageMan* stageMan = nullptr;
};

TEST_F(HoverTest, TheGhostMirrorsOverEvenFloorsOnlyForCardsThatAskForIt) {
    for (int32_t y = 0; y < TileController::MAP_Y; ++y)
        AddTapCollider(*At(2, y)->Owner());
    // Only column 2 is given tap colliders, so the centre of a tile in column 4 counts as a point
    // off the tiles.
    const glm::vec2 nothing = Centre(At(4, 2));

    for (const bool flips : {true, false}) {
        SCOPED_TRACE(flips ? "FlipInEvenFloor" : "no flip");
        // The row is changed before Activate, and the drag is ended after each round, so each
        // ghost is made under the setting being tested.
        CardRow("c001").FlipInEvenFloor = flips;
        hover->Activate("c001");
        UI::CardGhost* ghost = hover->cardGhost.Get();
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->id, "c001");
        // Going through all floors and back to 0 makes the mirror switch in both directions,
        // including the jump from 3 to 0.
        for (const int32_t y : {0, 1, 2, 3, 0}) {
            SCOPED_TRACE(y);
            const InGame::Tile* tile = At(2, y);
            MoveTo(Centre(tile));
            EXPECT_EQ(ghost->flipped, flips && tile->IsEvenFloor());
            // Off the tiles the ghost keeps the mirror it had.
            MoveTo(nothing);
            EXPECT_EQ(ghost->flipped, flips && tile->IsEvenFloor());
        }
        hover->DeActivate();
    }
}

TEST_F(HoverTest, TheHoverFollowsThePointerOnThePlane) {
    hover->Activate("c001");
    const glm::vec2 target = Centre(At(3, 2));
    MoveTo(target);
    const glm::vec3 at = hover->cTrf()->Position();
    EXPECT_NEAR(at.x, target.x, 1e-3f);
    EXPECT_NEAR(at.y, target.y, 1e-3f);
    EXPECT_EQ(at.z, 0.0f);
}

TEST_F(HoverTest, AnAimedInstantCardCarriesARangeGuideUntilTheDragEnds) {
    // The range guide needs both settings, an instant card and a trap whose guide kind is Range,
    // and they must be in place before Activate.
    CardRow("c004").useKind = UseKind::Instant;
    TrapRow(CardRow("c004").trapId).guide = GuideKind::Range;

    hover->Activate("c001");  // an installed card: ghost only
    EXPECT_TRUE(hover->IsHovering);
    EXPECT_EQ(hover->guide.Get(), nullptr);
    hover->DeActivate();

    hover->Activate("c004");
    GuideRange* range = hover->guide.Get();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->followTarget.Get(), hover->Owner());
    const glm::vec2 target = Centre(At(3, 3));
    MoveTo(target);
    // The guide follows the hover, so its position is read only after a frame has run.
    harness.StepFrames(1);
    EXPECT_NEAR(range->position().x, target.x, 1e-3f);

    hover->DeActivate();
    EXPECT_FALSE(hover->IsHovering);
    EXPECT_TRUE(hover->cardId.empty());
    EXPECT_EQ(hover->guide.Get(), nullptr);
    EXPECT_EQ(hover->cardGhost.Get(), nullptr);
    EXPECT_EQ(Idle(PoolFactory::POOL_OBJ_GuideRange, Hover::kRangeTemplate), 1u);
    // Two cards were dragged but one ghost is idle: the second drag reused the ghost returned by
    // the first.
    EXPECT_EQ(Idle(PoolFactory::HUD, Hover::kGhostTemplate), 1u);
    // A second end of drag finds nothing to give back.
    hover->DeActivate();
    // Returning the same guide twice would raise this count to 2.
    EXPECT_EQ(Idle(PoolFactory::POOL_OBJ_GuideRange, Hover::kRangeTemplate), 1u);
}

}  // namespace
}  // namespace tapstest
