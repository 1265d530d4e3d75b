// A tile's build guide: tint, merge marker, merge arrows and preview for each input state.
#include <gtest/gtest.h>

#include <string>

#include "battle/world/BuildGuide.h"
#include "battle/world/taps/TapsWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace tapstest {
namespace {

enum class Tint { off, green, red };

// Fixture that reads a guide's visible state back from its parts: the tint from the sprite
// renderer's enabled flag and colour, the marker from whether its object is active.
class BuildGuideTest : public TapsWorld {
protected:
    // The tile's guide with a tint and a merge marker, bound again so that both start off.
    BuildGuide* Guide(InGame::Tile* tile) {
        BuildGuide* guide = tile->buildGuide.Get();
        // The parts are added only on the first call for a tile, so a later call returns the guide
        // with its current state untouched. Init comes after both are assigned, because it is what
        // puts them into their off state.
        if (!guide->renderBlur) {
            guide->renderBlur = guide->Owner()->AddComponent<engine::SpriteRenderer>();
            guide->objMerge = engine::Object::Create("objMerge", guide->Owner());
            guide->Init(tile);
        }
        return guide;
    }
    static Tint TintOf(const BuildGuide* guide) {
        const engine::SpriteRenderer* tint = guide->renderBlur.Get();
        // A disabled renderer counts as off whatever colour it still holds, so colour and alpha
        // are checked only while the tint is visible.
        if (!tint->Enabled()) return Tint::off;
        const engine::Color c = tint->GetColor();
        EXPECT_NEAR(c.a, 50.0f / 255.0f, 1e-6f);
        if (c.r == 0.0f && c.g == 1.0f && c.b == 0.0f) return Tint::green;
        if (c.r == 1.0f && c.g == 0.0f && c.b == 0.0f) return Tint::red;
        // Any other colour fails the test here, so the off returned below cannot pass unnoticed in
        // a row that expects off.
        ADD_FAILURE() << "unexpected tint";
        return Tint::off;
    }
    static bool Marker(const BuildGuide* guide) { return guide->objMerge->ActiveSelf(); }
};

using State = BuildGuide::InputState;

// One row of the state table: what stands on the tile, whether a drag is running, the card and
// input state passed in, and the tint and marker expected afterwards.
struct GuideCase {
    const char* name;
    bool mergeTile;  // t001 stands on the tile (c005 merges it); else an empty inner tile
    bool outline;    // an outline tile, where nothing is built
    bool dragging;
    std::string card;
    State state;
    Tint tint;
    bool marker;
};

TEST_F(BuildGuideTest, EachStateShowsWhetherTheCardFits) {
    const GuideCase cases[] = {
        {"enter, buildable", false, false, true, "c001", State::enter, Tint::green, false},
        {"enter, merge", true, false, true, "c005", State::enter, Tint::off, true},
        {"enter, refused", false, true, true, "c001", State::enter, Tint::red, false},
        {"exit while dragging keeps it green", false, false, true, "c001", State::exit, Tint::green, false},
        {"exit while dragging keeps the marker", true, false, true, "c005", State::exit, Tint::off, true},
        {"exit without a drag", false, false, false, "c001", State::exit, Tint::off, false},
        {"exit while dragging a refused card", false, true, true, "c001", State::exit, Tint::off, false},
        {"hoverOn, buildable", false, false, false, "c001", State::hoverOn, Tint::green, false},
        {"hoverOn, merge", true, false, false, "c005", State::hoverOn, Tint::off, true},
        {"hoverOff", false, false, true, "c001", State::hoverOff, Tint::off, false},
        {"no card", false, false, false, "", State::enter, Tint::off, false},
    };
    int32_t next = 1;
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives every inner row a fresh tile, so a trap built for one row cannot
        // affect another: 1 gives (2,1), 4 gives (1,2), 11 gives (4,3). The two outline rows, at 3
        // and 7, both land on (0,3), which does no harm because nothing is built there.
        InGame::Tile* tile = c.outline ? At(0, next % 4) : At(1 + next % 4, 1 + next / 4);
        ++next;
        if (c.mergeTile) BuildOn(tile, "t001");
        BuildGuide* guide = Guide(tile);
        // Starting from a visible guide means a row that expects off passes only if the update
        // really hides it.
        guide->ToggleBuildGuide(true, true, false);  // something shown before
        // The drag flag must be set before the update, as exit depends on it: c001 on a free tile
        // stays green during a drag and goes off without one. It is cleared after each row so that
        // it does not carry over.
        hover->IsHovering = c.dragging;
        guide->UpdateBuildGuide(c.state, c.card);
        EXPECT_EQ(TintOf(guide), c.tint);
        EXPECT_EQ(Marker(guide), c.marker);
        hover->IsHovering = false;
    }
}

TEST_F(BuildGuideTest, HoverOnShowsTheMergeArrowAndHoverOffTakesItAway) {
    InGame::Tile* tile = At(2, 2);
    maptest::TrapDouble* trap = BuildOn(tile, "t001");
    BuildGuide* guide = Guide(tile);
    guide->UpdateBuildGuide(State::hoverOn, "c005");
    guide->UpdateBuildGuide(State::hoverOff, "c005");
    EXPECT_EQ(trap->arrows, (std::vector<bool>{true, false}));
    // A card that builds rather than merges shows no arrow.
    trap->arrows.clear();
    // Two hovers that must leave the trap's record empty: c001 over the free tile (3,2), and c003
    // over the tile where t001 stands.
    BuildGuide* other = Guide(At(3, 2));
    other->UpdateBuildGuide(State::hoverOn, "c001");
    guide->UpdateBuildGuide(State::hoverOn, "c003");
    EXPECT_EQ(trap->arrows, (std::vector<bool>{}));
}

TEST_F(BuildGuideTest, AnInstantCardLeavesTheTileAsItWas) {
    CardRow("c004").useKind = UseKind::Instant;
    InGame::Tile* tile = At(2, 2);
    BuildGuide* guide = Guide(tile);
    guide->UpdateBuildGuide(State::hoverOn, "c001");
    // Green is the baseline for the loop below. For an ordinary card hoverOff would clear it, so
    // its survival through all four states shows that the instant card is ignored.
    ASSERT_EQ(TintOf(guide), Tint::green);
    for (const State state : {State::enter, State::exit, State::hoverOn, State::hoverOff}) {
        guide->UpdateBuildGuide(state, "c004");
        EXPECT_EQ(TintOf(guide), Tint::green);
    }
    // Clearing the card still turns it off.
    guide->UpdateBuildGuide(State::hoverOff, "");
    EXPECT_EQ(TintOf(guide), Tint::off);
}

}  // namespace
}  // namespace tapstest
