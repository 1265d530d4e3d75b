// One tile: the figure bookkeeping of its socket, the build and merge checks, the once-callbacks
// and the trap positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/world/TreasureRoom.h"
#include "battle/world/map/MapTestWorld.h"

namespace maptest {
namespace {

// Checks single tiles of the generated grid: how the socket's figure follows the traps built and
// removed, and how build checks, merging, callbacks, arrows and trap positions depend on the
// tile's state. Building asks whether the card's figure is still free, whereas merging looks for a
// standing trap with the id the card builds. BuildOn links the trap to its tile before calling
// Build, and TrapDouble records the merges and arrows that reach it.
class TileTest : public MapWorld {
protected:
    // This tile has land and lies off the outline, so a refusal comes from what the test itself
    // did to it.
    InGame::Tile* inner() const { return At(2, 2); }
};

// Builds in order (trap ids), then optionally removes the n-th built trap; the socket's figure and
// the checks that follow from it.
struct FigureCase {
    std::vector<std::string> builds;
    // Indexes the builds list above, so 0 is the trap built first.
    int removeIndex;  // -1: none
    FigureKind figure;
    bool buildable;
    bool fitsTop;     // c001
    bool fitsBottom;  // c003
    bool fitsBoth;    // c002
};

TEST_F(TileTest, SocketFigureIsTheUnionOfItsTraps) {
    // Removing a trap frees only its own half: after t001 and t003, taking t001 away leaves
    // bottom. A trap without a figure, t004, occupies nothing, so every card still fits beside it.
    const FigureCase cases[] = {
        {{}, -1, FigureKind::None, true, true, true, true},
        {{"t001"}, -1, FigureKind::top, true, false, true, false},
        {{"t003"}, -1, FigureKind::bottom, true, true, false, false},
        {{"t001", "t003"}, -1, FigureKind::both, false, false, false, false},
        {{"t002"}, -1, FigureKind::both, false, false, false, false},
        {{"t001", "t003"}, 0, FigureKind::bottom, true, true, false, false},
        {{"t001", "t003"}, 1, FigureKind::top, true, false, true, false},
        {{"t002"}, 0, FigureKind::None, true, true, true, true},
        {{"t004"}, -1, FigureKind::None, true, true, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const FigureCase& c = cases[i];
        // Each case gets its own inner tile so that traps do not carry over: i = 5 gives (2, 2).
        // The 4 by 3 inner area has room for 12 cases.
        InGame::Tile* tile = At(1 + static_cast<int32_t>(i % 4), 1 + static_cast<int32_t>(i / 4));
        std::vector<TrapDouble*> built;
        for (const std::string& trapId : c.builds)
            built.push_back(BuildOn(tile, trapId));
        if (c.removeIndex >= 0) tile->RemoveTrap(built[static_cast<size_t>(c.removeIndex)]);
        EXPECT_EQ(tile->socket.figure, c.figure);
        EXPECT_EQ(tile->IsBuildable(), c.buildable);
        // The two agree here because these tiles are free of blocks and rooms and off the outline,
        // which IsBuildable refuses as well.
        EXPECT_EQ(tile->socket.HasEmpty(), c.buildable);
        EXPECT_EQ(tile->IsBuildPossible("c001"), c.fitsTop);
        EXPECT_EQ(tile->IsBuildPossible("c003"), c.fitsBottom);
        EXPECT_EQ(tile->IsBuildPossible("c002"), c.fitsBoth);
        // Emptiness counts traps, not figures: with t004 standing the figure is None and the tile
        // buildable, but it is no longer empty.
        const size_t standing = c.builds.size() - (c.removeIndex >= 0 ? 1 : 0);
        EXPECT_EQ(tile->IsBuildableEmpty(), standing == 0);
    }
}

TEST_F(TileTest, RemovingATrapOfAnotherTileFreesNothing) {
    BuildOn(inner(), "t001");
    // Both tiles hold a t001, so removal has to match the trap object; matching by trap id would
    // free the wrong tile's figure.
    TrapDouble* elsewhere = BuildOn(At(3, 3), "t001");
    inner()->RemoveTrap(elsewhere);
    EXPECT_EQ(inner()->socket.figure, FigureKind::top);
    EXPECT_EQ(inner()->socket.traps.size(), 1u);
}

TEST_F(TileTest, OutlineRefusesBuildingButNotMerging) {
    // One tile each from the left column, the right column and the ground row.
    for (const Map::Coord coord : {Map::Coord(0, 2), Map::Coord(5, 3), Map::Coord(2, 0)}) {
        SCOPED_TRACE(coord.ToString());
        InGame::Tile* tile = At(coord.x, coord.y);
        EXPECT_FALSE(tile->IsBuildPossible("c001"));
        EXPECT_FALSE(tile->IsBuildable());
        EXPECT_FALSE(tile->IsBuildableEmpty());
        EXPECT_FALSE(tile->IsUsableTile());
        BuildOn(tile, "t001");  // a trap put there by other means still merges
        EXPECT_TRUE(tile->IsMergePossible("c005"));
    }
}

TEST_F(TileTest, BlockedRefusesBuildingAndMergingEvenWithTheSameTrap) {
    TrapDouble* trap = BuildOn(inner(), "t001");
    inner()->isBlocked = true;
    // The bottom half is still free for c003, so the block alone causes the refusal.
    EXPECT_FALSE(inner()->IsBuildPossible("c003"));
    EXPECT_FALSE(inner()->IsBuildable());
    EXPECT_FALSE(inner()->IsMergePossible("c001"));
    // The trap is still found for the rules that ask by trap.
    EXPECT_EQ(inner()->GetMergePossibleTrap("c001"), trap);
}

TEST_F(TileTest, TheRoomTileRefusesBuilding) {
    // No figure is taken, so the link to the room is enough to refuse building.
    inner()->socket.trRoom = engine::Object::Create("room")->AddComponent<TreasureRoom>();
    EXPECT_FALSE(inner()->IsBuildPossible("c001"));
    EXPECT_FALSE(inner()->IsBuildable());
    EXPECT_FALSE(inner()->IsBuildableEmpty());
}

TEST_F(TileTest, MergeReachesTheTrapOfTheCardAndFiresTheOnceCallback) {
    TrapDouble* top = BuildOn(inner(), "t001");
    TrapDouble* bottom = BuildOn(inner(), "t003");
    int fired = 0;
    // The callback is emptied when it fires: the failed merge uses it up, and the later successful
    // merge leaves the count at 1.
    inner()->onMergeOnce = [&] { ++fired; };
    EXPECT_FALSE(inner()->Merge("c002"));  // no t002 here: nothing merges, the callback still fires
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(inner()->onMergeOnce);
    EXPECT_TRUE(inner()->Merge("c005"));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(top->merges, 1);
    EXPECT_EQ(bottom->merges, 0);
}

TEST_F(TileTest, BuildFiresItsOnceCallbackOnce) {
    int fired = 0;
    inner()->onBuildOnce = [&] { ++fired; };
    BuildOn(inner(), "t001");
    // The second build finds the callback already used up, so the count stays at 1.
    BuildOn(inner(), "t003");
    EXPECT_EQ(fired, 1);
}

TEST_F(TileTest, InstallableCardsKeepTheirOrderAndMayIgnoreAFigure) {
    BuildOn(inner(), "t001");
    const std::vector<std::string> hand = {"c002", "c003", "c001", "c004", "nope"};
    // With t001 on top, c001 and c002 no longer fit. c004 needs no figure and stays, and the
    // unknown card is dropped.
    EXPECT_EQ(inner()->GetInstallableCards(hand), (std::vector<std::string>{"c003", "c004"}));
    // Ignoring top treats that half as free, so c002 and c001 return in hand order.
    const std::vector<std::string>& without = inner()->GetInstallableCards(hand, FigureKind::top);
    EXPECT_EQ(without, (std::vector<std::string>{"c002", "c003", "c001", "c004"}));
    // The tile returns the same list on each call and this one refills it, so the contents had to
    // be compared before.
    EXPECT_EQ(&without, &inner()->GetInstallableCards(hand));
}

TEST_F(TileTest, UnknownCardsFitNowhereAndMergeNothing) {
    // A trap stands here, so the refused merges come from the unknown card and not from an empty
    // socket.
    BuildOn(inner(), "t001");
    EXPECT_FALSE(inner()->IsBuildPossible("nope"));
    EXPECT_FALSE(inner()->IsMergePossible("nope"));
    EXPECT_EQ(inner()->GetMergePossibleTrap("nope"), nullptr);
    EXPECT_FALSE(inner()->Merge("nope"));
}

TEST_F(TileTest, MergeArrowsShowOnlyOnTheTrapOfTheCard) {
    TrapDouble* top = BuildOn(inner(), "t001");
    TrapDouble* bottom = BuildOn(inner(), "t003");
    inner()->ToggleMergeArrow(true, "c003");
    inner()->ToggleMergeArrow(true, "");
    EXPECT_EQ(top->arrows, std::vector<bool>{});
    EXPECT_EQ(bottom->arrows, std::vector<bool>{true});
    // Switching off reaches both traps although the card is c003, so top records a false without
    // ever having been switched on; switching on reached only the card's trap.
    inner()->ToggleMergeArrow(false, "c003");
    EXPECT_EQ(top->arrows, std::vector<bool>{false});
    EXPECT_EQ(bottom->arrows, (std::vector<bool>{true, false}));
}

TEST_F(TileTest, TrapPositionsComeFromTheHolders) {
    const glm::vec3 top = inner()->holderTop->Tf().Position();
    const glm::vec3 bottom = inner()->holderBottom->Tf().Position();
    EXPECT_EQ(inner()->GetTrapPos(FigureKind::top), top);
    EXPECT_EQ(inner()->GetTrapPos(FigureKind::bottom), bottom);
    // A trap that fills both halves stands at the bottom holder.
    EXPECT_EQ(inner()->GetTrapPos(FigureKind::both), bottom);
    EXPECT_NE(top, bottom);
    // None has no holder, so the position falls back to zero and the request is logged.
    EXPECT_EQ(inner()->GetTrapPos(FigureKind::None), glm::vec3(0.0f));
    EXPECT_TRUE(harness.LogLines().Contains("WrongPos None"));
    // Evenness is that of the row: y = 0 and y = 2 are even, y = 1 is not.
    EXPECT_TRUE(At(2, 0)->IsEvenFloor());
    EXPECT_FALSE(At(2, 1)->IsEvenFloor());
    EXPECT_TRUE(inner()->IsEvenFloor());
}

}  // namespace
}  // namespace maptest
